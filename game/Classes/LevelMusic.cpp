/*
 * Replaces the looping track, loading the new file only once it has arrived.
 */
#include "game/Classes/LevelMusic.h"

namespace game {

LevelMusic::LevelMusic(engine::Audio& audio, engine::io::ResourceArrival& arrival) : audio_(audio), arrival_(arrival) {}

void LevelMusic::play(const std::string& path, bool musicOn) {
  // Drops the earlier wait first; otherwise a late file could start over the track chosen since.
  waiting_.cancelAll();
  if (audio_.isPlaying(kMusicChannel)) audio_.stop(kMusicChannel);
  if (stream_) audio_.release(stream_);
  audio_.setVolume(kMusicChannel, musicOn ? kVolume : 0);
  if (path.empty()) return;
  waiting_.add(arrival_.whenArrived({path}, [this, path] {
    stream_ = audio_.loadStream(path);
    audio_.play(stream_, {.channel = kMusicChannel, .loops = kLoopForever});
  }));
}

}  // namespace game
