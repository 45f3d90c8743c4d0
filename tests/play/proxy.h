#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"

namespace server {
class LocalServer;
}

/// What the proxy does to one request of the client and its reply.
enum class Trouble {
    Cut,         // the server acts on it, but its reply is lost with the connection
    Drop,        // it is lost with the connection before the server sees it
    Delay,       // its reply comes late, and so does all that follows it
    Error,       // its reply is a refusal with a return code
    Empty,       // its reply has a body with nothing in it
    UnknownIds,  // its reply names items, chapters and heroes that no table holds
};

const char* TroubleName(Trouble what);

struct Fault {
    std::string request;  // the message id's name, "E_SVR_MSG_ID_BATTLE_REVIVE"
    Trouble what = Trouble::Cut;
    double delaySeconds = 0;  // of the shared clock
    int code = 1;             // the refusal's return code
};

/// A bad network on loopback between the client and the local server, run from the main thread
/// between frames so that a run stays repeatable. It forwards frames whole in both directions, and
/// plays each armed fault once, on the next request of its name.
class Proxy {
public:
    Proxy(std::shared_ptr<const Clock> clock, uint16_t serverPort);
    ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    uint16_t Port() const { return port; }
    /// Where the server listens after it has been started again; new connections go there. With
    /// 0, the server is down and the proxy stops listening too, so that the client's connects
    /// are refused as they would be; it listens again on the same port when the server is back.
    void SetServerPort(uint16_t serverPort);

    void Arm(Fault fault) { faults.push_back(std::move(fault)); }
    /// Faults armed and not yet played.
    size_t Armed() const { return faults.size(); }
    /// Forgets the faults not yet played, and gives their requests' names.
    std::vector<std::string> Disarm();
    /// Cuts every connection at once, as a lost network does.
    void CutAll();

    /// Moves bytes until the client and `server` agree on everything sent, except replies that
    /// are held back, and holds the client's network still for the frame. `server` is null while
    /// it is down.
    void Settle(server::LocalServer* server);

    /// The names of the requests seen, each once, in the order first seen.
    const std::vector<std::string>& Requests() const { return requests; }
    /// What the proxy has done since the last call, a line each.
    std::vector<std::string> TakeDeeds() { return std::exchange(deeds, {}); }
    /// The successful settlement replies that the server sent, whether the client heard them.
    int Settlements() const { return settlements; }

private:
    struct Link;

    void Listen(uint16_t on);
    void Pump();
    void Accept();
    void FromClient(Link& link);
    void FromServer(Link& link);
    void ToClient(Link& link);
    void Close(Link& link, const std::string& why);
    bool Settled(server::LocalServer* server);
    /// The armed fault for a request of that name, taken off the list.
    std::optional<Fault> TakeFault(const std::string& name);

    const std::shared_ptr<const Clock> clock;
    int listener = -1;
    uint16_t port = 0;
    uint16_t upstreamPort = 0;
    std::vector<std::unique_ptr<Link>> links;
    std::vector<uint16_t> closedPorts;  // of the client's side, which it may not have noticed yet
    std::vector<Fault> faults;
    std::vector<std::string> requests;
    std::vector<std::string> deeds;
    int settlements = 0;
};
