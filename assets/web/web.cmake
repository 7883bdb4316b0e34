# The page the analytics client's hidden web view loads to learn the browser's user agent.
set(_qt_ua_page "${QT_RESOURCES}/Libs/GoogleAnalytics/ua.html")
add_custom_command(OUTPUT "${_qt_ua_page}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_LIST_DIR}/ua.html" "${_qt_ua_page}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/ua.html"
  VERBATIM)
add_custom_target(assets_web ALL DEPENDS "${_qt_ua_page}")
if(TARGET assets)
  add_dependencies(assets assets_web)
endif()
