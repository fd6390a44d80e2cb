#pragma once
// Makes the level content's components creatable by name for templates.
void RegisterContentModule();
