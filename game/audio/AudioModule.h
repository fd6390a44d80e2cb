#pragma once
// Makes the sound manager creatable by name for templates.
void RegisterAudioModule();
