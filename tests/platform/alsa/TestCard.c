/* A sound card for the mixer tests, as an ALSA external control plugin: a
 * few mixer controls held in memory, so the program's ALSA mixer code runs
 * through the real library on a machine without sound hardware. The values
 * live as long as the process, so a second opening sees what the first set. */
#include <alsa/asoundlib.h>
#include <alsa/control_external.h>
#include <stdlib.h>
#include <string.h>

struct TestControl {
    const char* name;
    unsigned int channels;
    long min, max;
    long value[2];
};

/* Master is what the speakers should follow, not PCM; Mic rather than the
 * card's general Capture level; a boost is never a recording level. */
/* clang-format off */
static struct TestControl controls[] = {
    {"PCM Playback Volume", 2, 0, 255, {200, 200}},
    {"Master Playback Volume", 2, 0, 87, {60, 60}},
    {"Capture Volume", 2, 0, 63, {40, 40}},
    {"Mic Boost Volume", 1, 0, 3, {0, 0}},
    {"Mic Capture Volume", 1, 8, 40, {20, 20}},
};
/* clang-format on */
#define CONTROL_COUNT (sizeof controls / sizeof controls[0])

static int ElemCount(snd_ctl_ext_t* ext) {
    (void)ext;
    return (int)CONTROL_COUNT;
}

static int ElemList(snd_ctl_ext_t* ext, unsigned int offset, snd_ctl_elem_id_t* id) {
    (void)ext;
    if (offset >= CONTROL_COUNT) return -EINVAL;
    snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name(id, controls[offset].name);
    return 0;
}

static snd_ctl_ext_key_t FindElem(snd_ctl_ext_t* ext, const snd_ctl_elem_id_t* id) {
    (void)ext;
    const char* name = snd_ctl_elem_id_get_name(id);
    for (unsigned int i = 0; i < CONTROL_COUNT; ++i)
        if (strcmp(name, controls[i].name) == 0) return i;
    return SND_CTL_EXT_KEY_NOT_FOUND;
}

static int GetAttribute(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, int* type, unsigned int* acc, unsigned int* count) {
    (void)ext;
    if (key >= CONTROL_COUNT) return -EINVAL;
    *type = SND_CTL_ELEM_TYPE_INTEGER;
    *acc = SND_CTL_EXT_ACCESS_READWRITE;
    *count = controls[key].channels;
    return 0;
}

static int GetIntegerInfo(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* imin, long* imax, long* istep) {
    (void)ext;
    if (key >= CONTROL_COUNT) return -EINVAL;
    *imin = controls[key].min;
    *imax = controls[key].max;
    *istep = 0;
    return 0;
}

static int ReadInteger(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* value) {
    (void)ext;
    if (key >= CONTROL_COUNT) return -EINVAL;
    for (unsigned int c = 0; c < controls[key].channels; ++c) value[c] = controls[key].value[c];
    return 0;
}

static int WriteInteger(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* value) {
    (void)ext;
    if (key >= CONTROL_COUNT) return -EINVAL;
    int changed = 0;
    for (unsigned int c = 0; c < controls[key].channels; ++c) {
        if (value[c] < controls[key].min || value[c] > controls[key].max) return -EINVAL;
        if (controls[key].value[c] != value[c]) changed = 1;
        controls[key].value[c] = value[c];
    }
    return changed;
}

static int ReadEvent(snd_ctl_ext_t* ext, snd_ctl_elem_id_t* id, unsigned int* event_mask) {
    (void)ext, (void)id, (void)event_mask;
    return -EAGAIN;
}

static void Close(snd_ctl_ext_t* ext) { free(ext); }

static const snd_ctl_ext_callback_t callbacks = {
    .close = Close,
    .elem_count = ElemCount,
    .elem_list = ElemList,
    .find_elem = FindElem,
    .get_attribute = GetAttribute,
    .get_integer_info = GetIntegerInfo,
    .read_integer = ReadInteger,
    .write_integer = WriteInteger,
    .read_event = ReadEvent,
};

SND_CTL_PLUGIN_DEFINE_FUNC(qmtest) {
    (void)root, (void)conf;
    snd_ctl_ext_t* ext = calloc(1, sizeof *ext);
    if (!ext) return -ENOMEM;
    ext->version = SND_CTL_EXT_VERSION;
    ext->card_idx = 0;
    strcpy(ext->id, "QmTest");
    strcpy(ext->driver, "qmtest");
    strcpy(ext->name, "Test card");
    strcpy(ext->longname, "Mixer test card of the tutor");
    strcpy(ext->mixername, "Test mixer");
    ext->poll_fd = -1;
    ext->callback = &callbacks;
    const int err = snd_ctl_ext_create(ext, name, mode);
    if (err < 0) {
        free(ext);
        return err;
    }
    *handlep = ext->handle;
    return 0;
}

SND_CTL_PLUGIN_SYMBOL(qmtest)
