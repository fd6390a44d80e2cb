#pragma once
// Makes the coin counter, the daily reward and the liquid shop creatable by name for templates.
void RegisterShopModule();
