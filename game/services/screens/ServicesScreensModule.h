#pragma once
// Registers the services' own screens.
void RegisterServicesScreensModule();
