/* A shared object that is not the audio module: it lacks the module's entry. */
int qm_not_the_audio_module(void) { return 0; }
