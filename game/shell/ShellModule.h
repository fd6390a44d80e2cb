#pragma once
// Makes the controller, the main menu and their parts creatable by name for
// templates.
void RegisterShellModule();
