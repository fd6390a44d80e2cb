#pragma once
// Makes the PvP leaderboard's screens and the platform leaderboard bridge
// creatable by name, registers the two screens and answers whether the PvP
// list exists.
void RegisterLeaderboardModule();
