/*
 * Checks the book that decides which channel a sound plays on and remembers which sound each
 * channel last started. No audio device is involved: the caller passes in a function saying
 * whether a channel is busy, so each test makes up that state with a lambda. Channel numbers start
 * at 1, and 0 stands for no channel, both in requests and in answers.
 */
#include "engine/audio/ChannelBook.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace engine {
namespace {

// Channels 2 and 3 busy: which channel each request takes.
TEST(ChannelBooks, APlayTakesItsChannelOrTheFirstFreeOneFromItsNumber) {
  ChannelBook book;
  const std::set<int> busy{2, 3};
  const auto playing = [&](int c) { return busy.count(c) > 0; };
  const struct {
    PlayOptions options;
    // The channel expected back. With 2 and 3 busy, a search from 2 skips both and gives 4, a
    // search from -5 begins at channel 1, and a number of 33 gives 0 because there is no such
    // channel.
    int channel;
  } cases[] = {
      {{.channel = 0, .firstFreeFrom = 1}, 1},  {{.channel = 0, .firstFreeFrom = 2}, 4},
      {{.channel = 0, .firstFreeFrom = -5}, 1}, {{.channel = 3}, 3},  // its own channel, busy or not
      {{.channel = 33}, 0},                     {{.channel = 0, .firstFreeFrom = 33}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(book.pick(c.options, playing), c.channel) << c.options.channel << " / " << c.options.firstFreeFrom;
  EXPECT_EQ(book.pick({.firstFreeFrom = 1}, [](int) { return true; }), 0) << "every channel busy";
}

TEST(ChannelBooks, ASoundIsFoundOnTheChannelsItLastStartedOn) {
  ChannelBook book;
  auto data = std::make_shared<SoundHandle::Data>();
  const SoundHandle sound("Sounds/dig.mp3", data), other("Sounds/other.mp3", std::make_shared<SoundHandle::Data>());
  book.started(4, sound);
  book.started(9, sound);
  book.started(9, other);  // in its place
  book.started(40, sound);  // no such channel
  // Channel 9 has since started another sound, so only 4 is left. The lookup goes by the sound's
  // data pointer, not by its file name.
  EXPECT_EQ(book.channelsOf(data.get()), (std::vector<int>{4}));
  EXPECT_TRUE(book.channelsOf(nullptr).empty()) << "a silent handle plays nowhere";
  EXPECT_EQ(book.setVolume(4, 1.5), 1.0);
  EXPECT_EQ(book.setVolume(0, 0.5), 0.0) << "no such channel";
  const auto states = book.states([](int c) { return c == 4; }, true);
  ASSERT_EQ(states.size(), size_t(ChannelBook::kChannels));
  // The list counts from 0 while channels count from 1, so channel 4 is entry 3 and channel 9 is
  // entry 8.
  EXPECT_EQ(states[3].sound, "Sounds/dig.mp3");
  EXPECT_TRUE(states[3].playing && states[3].paused);
  EXPECT_EQ(states[8].sound, "Sounds/other.mp3");
  EXPECT_FALSE(states[8].playing || states[8].paused) << "held only while playing";
}

}  // namespace
}  // namespace engine
