#pragma once
// Connects the analytics to the record's events.
void RegisterServicesModule();
