#pragma once
// Numbered sound channels, as the game uses them: channel 1 carries music, effects take
// the first free channel from 2 up. Two implementations: SdlAudio (a real device through
// SDL_mixer) and RecordingAudio (headless runs: nothing is heard, everything is recorded, and
// on request mixed into a file). Both mix through MixBus, so they sound alike.
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded short sound or an opened stream. Copies share the same data; an empty handle
// (a file that could not be read) plays silently and lasts 0 ms.
class SoundHandle {
public:
  SoundHandle() = default;

  explicit operator bool() const { return data_ != nullptr; }
  // The resource path it was loaded from, also for a file that could not be read.
  const std::string& path() const { return path_; }

  // Implementation data, owned by the Audio that made the handle.
  struct Data {
    virtual ~Data() = default;
  };
  SoundHandle(std::string path, std::shared_ptr<Data> data) : path_(std::move(path)), data_(std::move(data)) {}
  Data* data() const { return data_.get(); }

private:
  std::string path_;
  std::shared_ptr<Data> data_;
};

struct PlayOptions {
  int channel = 0;      // play on exactly this channel (stopping what plays there); 0: see firstFreeFrom
  int firstFreeFrom = 1;  // with channel 0: the lowest free channel numbered at least this
  int loops = 0;        // extra repetitions: 0 plays once, -1 repeats until stopped
  bool ducks = false;   // while it is heard, the channels set to give way (setDucking) are lowered
};

// What one channel is doing, for the headless driver's dump.
struct ChannelState {
  double volume = 1.0;
  bool playing = false;
  bool paused = false;  // playing, but held while the app is suspended
  std::string sound;  // resource path of the sound last started there, empty when none
};

class Audio {
public:
  virtual ~Audio() = default;

  // Channels are numbered 1..channelCount().
  virtual int channelCount() const = 0;

  // Volume 0..1 (clamped). A channel number out of range is ignored / answers 0.
  virtual void setVolume(int channel, double volume) = 0;
  virtual double volume(int channel) const = 0;

  // `path` is relative to the resources directory. A missing or unreadable file logs one
  // line naming it and gives an empty handle.
  virtual SoundHandle loadSound(const std::string& path) = 0;
  virtual SoundHandle loadStream(const std::string& path) = 0;

  // Returns the channel used, or 0 when no channel was free (or the channel is out of range).
  // An empty handle still takes its channel for 0 ms, so callers behave the same.
  virtual int play(const SoundHandle& sound, const PlayOptions& options = {}) = 0;
  virtual void stop(int channel) = 0;
  virtual bool isPlaying(int channel) const = 0;

  // Length of one pass in milliseconds (0 for an empty handle).
  virtual double durationMs(const SoundHandle& sound) const = 0;

  // Stops every channel playing it and drops the handle's data; the handle becomes empty.
  virtual void release(SoundHandle& sound) = 0;

  // Holds every channel where it is (the app is suspended) and lets them carry on.
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual bool paused() const = 0;

  // Per channel, index 0 = channel 1.
  virtual std::vector<ChannelState> channels() const = 0;

  // The channel gives way by `depthDb` while a sound played with `ducks` is heard, gliding
  // down and back (MixBus); 0 turns that off.
  virtual void setDucking(int channel, double depthDb) = 0;
};

}  // namespace engine
