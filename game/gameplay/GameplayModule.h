#pragma once
// Makes the pour session creatable by name for templates and tells the
// controller how to hand it the stage and start a level on it.
void RegisterGameplayModule();
