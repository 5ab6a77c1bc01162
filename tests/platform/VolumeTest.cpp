// The options window's volume object over a fake mixer: where each write goes,
// how the 0 to 65535 scale lands on a card's range, and what is reported.
#include <gtest/gtest.h>

#include "platform/Mixer.h"
#include "platform/headless/FakeMixer.h"

using namespace qm;
using qm::headless::FakeMixer;

namespace {

TEST(VolumeScale, MapsOntoTheCardsRangeRoundedAndHeldAtTheEnds) {
    struct Case {
        std::int32_t value;
        VolumeRange range;
        long card;
        const char* why;
    };
    const Case cases[] = {
        {26800, {0, 65535}, 26800, "a card on the classic scale takes the value as it is"},
        {26800, {0, 87}, 36, "35.58 rounds up"},
        {14400, {0, 87}, 19, "the knob's left end: 19.12 rounds down"},
        {31600, {0, 87}, 42, "the knob's right end"},
        {0, {8, 40}, 8, "zero is the control's minimum, not 0"},
        {65535, {8, 40}, 40, "full scale is the maximum"},
        {32768, {8, 40}, 24, "halfway lies halfway between the bounds"},
        {-500, {-6400, 0}, -6400, "below the scale is held at the minimum"},
        {70000, {0, 87}, 87, "above the scale is held at the maximum"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clsVolume::ToCard(c.value, c.range), c.card) << c.why;
        // Back from the card, within one card step.
        const std::int32_t back = clsVolume::FromCard(c.card, c.range);
        const double step = 65535.0 / static_cast<double>(c.range.max - c.range.min);
        EXPECT_NEAR(back, std::clamp(c.value, 0, 65535), step / 2 + 1) << c.why;
    }
}

TEST(Volume, WithACardTheSpeakerVolumeGoesToItsControl) {
    FakeMixer mixer;
    mixer.controls = {{MixerLine::Speakers, {0, 87}}, {MixerLine::Microphone, {8, 40}}};
    clsVolume v(mixer);
    v.meOpenMixer();

    EXPECT_EQ(v.prMixerErr(), 0);
    EXPECT_EQ(v.prSpeakerMinVolume(), 0);
    EXPECT_EQ(v.prSpeakerMaxVolume(), 65535);
    EXPECT_EQ(v.prMicMaxVolume(), 65535);
    EXPECT_FALSE(v.UsesOwnVolume());

    v.prSpeakerVolume(26800);
    v.prSpeakerVolume(14400);
    v.prMicVolume(65535);
    EXPECT_EQ(mixer.writes, (std::vector<std::pair<MixerLine, long>>{
                                {MixerLine::Speakers, 36}, {MixerLine::Speakers, 19}, {MixerLine::Microphone, 40}}));
    EXPECT_TRUE(mixer.ownVolumes.empty()) << "the program's own level stays whole while a card is driven";
    EXPECT_EQ(v.prSpeakerVolume(), 14400) << "the property holds the value written, not the card's rounding";
    EXPECT_EQ(v.CardVolume(MixerLine::Speakers), clsVolume::FromCard(19, {0, 87}));
}

TEST(Volume, WithoutAMixerTheProgramsOwnLevelFollows) {
    FakeMixer mixer;
    mixer.openError = -2;
    clsVolume v(mixer);
    v.meOpenMixer();

    EXPECT_NE(v.prMixerErr(), 0);
    EXPECT_EQ(v.prSpeakerMaxVolume(), 0);
    EXPECT_EQ(v.prMicMaxVolume(), 0);
    EXPECT_TRUE(v.UsesOwnVolume());

    v.prSpeakerVolume(26800);  // the first Load, knob at 168
    v.prSpeakerVolume(31600);  // dragged to the right end
    v.prMicVolume(30000);      // no microphone of its own: nothing happens
    ASSERT_EQ(mixer.ownVolumes.size(), 2u);
    EXPECT_DOUBLE_EQ(mixer.ownVolumes[0], 26800 / 65535.0);
    EXPECT_DOUBLE_EQ(mixer.ownVolumes[1], 31600 / 65535.0);
    EXPECT_EQ(v.prSpeakerVolume(), 31600);
    EXPECT_EQ(v.prMicVolume(), 30000);
    EXPECT_FALSE(v.CardVolume(MixerLine::Speakers));
}

TEST(Volume, AMixerWithoutSpeakerVolumeFallsBackQuietly) {
    struct Case {
        std::map<MixerLine, VolumeRange> controls;
        const char* why;
    };
    const Case cases[] = {
        {{{MixerLine::Microphone, {0, 31}}}, "only a microphone"},
        {{{MixerLine::Speakers, {5, 5}}, {MixerLine::Microphone, {0, 31}}}, "a speaker control without travel"},
    };
    for (const Case& c : cases) {
        FakeMixer mixer;
        mixer.controls = c.controls;
        clsVolume v(mixer);
        v.meOpenMixer();
        EXPECT_EQ(v.prMixerErr(), 0) << c.why;
        v.prSpeakerVolume(26800);
        v.prMicVolume(65535);
        EXPECT_EQ(mixer.ownVolumes, std::vector<double>{26800 / 65535.0}) << c.why;
        EXPECT_EQ(mixer.writes, (std::vector<std::pair<MixerLine, long>>{{MixerLine::Microphone, 31}})) << c.why;
    }
}

TEST(Volume, EachWindowOpensItsOwnMixerAndReleasesIt) {
    FakeMixer mixer;
    {
        clsVolume first(mixer);
        first.meOpenMixer();
        EXPECT_EQ(mixer.handlesAlive, 1);
    }
    EXPECT_EQ(mixer.handlesAlive, 0) << "Unload releases the mixer";
    clsVolume second(mixer);
    second.meOpenMixer();
    EXPECT_EQ(mixer.opened, 2);
}

}  // namespace
