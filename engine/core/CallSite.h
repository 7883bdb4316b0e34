#pragma once
// Where a call was written, for log lines that name their caller. std::source_location where the
// standard library has it; the compiler's built-ins where it does not (clang 14 over libstdc++ 12,
// the browser toolchain's libc++), which name the function but not a lambda's enclosing one.
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace engine {

struct CallSite {
#if defined(__cpp_lib_source_location)
  constexpr CallSite(std::source_location where = std::source_location::current())
      : function(where.function_name()), line(where.line()) {}
#else
  constexpr CallSite(const char* caller = __builtin_FUNCTION(), unsigned callerLine = __builtin_LINE())
      : function(caller), line(callerLine) {}
#endif
  const char* function;
  unsigned line;
};

}  // namespace engine
