/*
 * Swaps the looping track on one channel: the old stream is stopped before its release, and an
 * empty path leaves the channel silent.
 */
#include "game/Classes/LevelMusic.h"

namespace game {

LevelMusic::LevelMusic(engine::Audio& audio) : audio_(audio) {}

void LevelMusic::play(const std::string& path, bool musicOn) {
  if (audio_.isPlaying(kMusicChannel)) audio_.stop(kMusicChannel);
  if (stream_) audio_.release(stream_);
  audio_.setVolume(kMusicChannel, musicOn ? kVolume : 0);
  if (path.empty()) return;
  stream_ = audio_.loadStream(path);
  audio_.play(stream_, {.channel = kMusicChannel, .loops = kLoopForever});
}

}  // namespace game
