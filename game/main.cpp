// Quarrytale: the engine runs the game through these hooks, in a window or headless.
#include "engine/backend/Program.h"
#include "game/GameProgram.h"

int main(int argc, char** argv) {
  game::GameProgram program;
  return engine::runProgram(argc, argv, program.hooks());
}
