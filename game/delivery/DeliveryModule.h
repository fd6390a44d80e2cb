#pragma once
// Registers the splash and loading scenes' components.
void RegisterDeliveryModule();
