#pragma once
// The PvP match: its components, its screen and the signals it answers.
void RegisterPvPModule();
