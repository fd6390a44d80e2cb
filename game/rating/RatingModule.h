#pragma once
// Registers the rating screen.
void RegisterRatingModule();
