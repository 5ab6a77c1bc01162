// The ALSA mixer through the real library: a test card loaded as an external
// control plugin stands in for sound hardware, and a card that does not exist
// for a machine without any. The configuration (QM_ALSA_CONF) names both.
#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <cstdlib>

#include "platform/AlsaMixer.h"
#include "platform/Mixer.h"

using namespace qm;

namespace {

class AlsaMixerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("ALSA_CONFIG_PATH", QM_ALSA_CONF, 1); }

    // A control's values read with the plain control interface, apart from
    // the simple mixer the program uses.
    static std::vector<long> CardValues(const char* control) {
        snd_ctl_t* ctl = nullptr;
        if (snd_ctl_open(&ctl, "qmtest", 0) < 0) return {};
        snd_ctl_elem_value_t* v = nullptr;
        snd_ctl_elem_value_alloca(&v);
        snd_ctl_elem_value_set_interface(v, SND_CTL_ELEM_IFACE_MIXER);
        snd_ctl_elem_value_set_name(v, control);
        std::vector<long> values;
        if (snd_ctl_elem_read(ctl, v) >= 0) {
            snd_ctl_elem_info_t* info = nullptr;
            snd_ctl_elem_info_alloca(&info);
            snd_ctl_elem_info_set_interface(info, SND_CTL_ELEM_IFACE_MIXER);
            snd_ctl_elem_info_set_name(info, control);
            if (snd_ctl_elem_info(ctl, info) >= 0)
                for (unsigned c = 0; c < snd_ctl_elem_info_get_count(info); ++c)
                    values.push_back(snd_ctl_elem_value_get_integer(v, c));
        }
        snd_ctl_close(ctl);
        return values;
    }

    std::vector<double> own;
};

TEST_F(AlsaMixerTest, FindsTheSpeakerAndMicrophoneVolumesOfTheCard) {
    auto mixer = MakeAlsaMixer(nullptr, "qmtest");
    int error = 1;
    auto handle = mixer->Open(error);
    ASSERT_TRUE(handle) << "ALSA error " << error << " (" << snd_strerror(error) << ")";
    EXPECT_EQ(error, 0);
    const auto speakers = handle->FindControl(MixerLine::Speakers);
    const auto mic = handle->FindControl(MixerLine::Microphone);
    ASSERT_TRUE(speakers && mic);
    // Master, not PCM; the microphone's own level, not the card's Capture or a boost.
    EXPECT_EQ(std::pair(speakers->min, speakers->max), std::pair(0L, 87L));
    EXPECT_EQ(std::pair(mic->min, mic->max), std::pair(8L, 40L));
}

TEST_F(AlsaMixerTest, TheSliderSetsTheCardsMasterOnEveryChannel) {
    auto mixer = MakeAlsaMixer([this](double f) { own.push_back(f); }, "qmtest");
    const std::vector<long> pcmBefore = CardValues("PCM Playback Volume");
    {
        clsVolume v(*mixer);
        v.meOpenMixer();
        EXPECT_EQ(v.prMixerErr(), 0);
        EXPECT_EQ(v.CardVolume(MixerLine::Speakers), clsVolume::FromCard(60, {0, 87})) << "the card's level at start";
        v.prSpeakerVolume(26800);  // the first Load
        EXPECT_EQ(CardValues("Master Playback Volume"), (std::vector<long>{36, 36}));
        v.prSpeakerVolume(31600);  // the knob at the right end
        v.prMicVolume(65535);
        EXPECT_EQ(v.CardVolume(MixerLine::Speakers), clsVolume::FromCard(42, {0, 87}));
    }
    EXPECT_EQ(CardValues("Master Playback Volume"), (std::vector<long>{42, 42}));
    EXPECT_EQ(CardValues("Mic Capture Volume"), std::vector<long>{40});
    EXPECT_EQ(CardValues("PCM Playback Volume"), pcmBefore);
    EXPECT_TRUE(own.empty());
}

TEST_F(AlsaMixerTest, WithoutASoundCardTheProgramsLevelFollows) {
    auto mixer = MakeAlsaMixer([this](double f) { own.push_back(f); }, "nocard");
    clsVolume v(*mixer);
    v.meOpenMixer();
    EXPECT_LT(v.prMixerErr(), 0) << "ALSA reports a negative error code";
    v.prSpeakerVolume(26800);
    EXPECT_EQ(own, std::vector<double>{26800 / 65535.0});
}

}  // namespace
