#pragma once
// Connects the analytics to the record's events.
void RegisterServicesModule();

namespace engine {
class World;
}
namespace sdk {
struct ServiceClients;
}

// Hands the outside services to the managers and starts them: analytics and
// remote configuration, then (once analytics is ready) the ads; world time
// for the record; the notifications of this run. `world` runs the managers'
// timed calls.
void StartServices(const sdk::ServiceClients& clients, engine::World& world);
// Lets go of every service handed over, before they are destroyed.
void StopServices();
