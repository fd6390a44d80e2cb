#pragma once
// Makes the result and selection screens creatable by name for templates.
void RegisterProgressModule();
