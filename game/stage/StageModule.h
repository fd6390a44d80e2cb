#pragma once
// Makes the pour stage's components creatable by name for templates.
void RegisterStageModule();
