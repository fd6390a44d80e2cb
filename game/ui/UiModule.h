#pragma once
// Makes the UI kit's components creatable by name for templates.
void RegisterUiModule();
