#pragma once
// Makes the coin counter and the daily reward screens creatable by name for templates.
void RegisterShopModule();
