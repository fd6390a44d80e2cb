#pragma once
// Makes the screen helpers' components creatable by name for templates.
void RegisterHelpersModule();
