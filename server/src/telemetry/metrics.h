// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace prometheus {
class Exposer;
} // namespace prometheus

namespace vaultserver {

/// @brief What the server counts for Prometheus, served in its text format at /metrics on a listener of
/// its own (off unless asked for) by prometheus-cpp. Counting is always on and costs a few atomic
/// additions per request. Nothing counted names a person, a token or an account: requests are labelled
/// by route pattern ("/api/accounts/{id}/code"), never by path.
class Metrics
{
public:
    /// What a look-up at the identity service said.
    enum class Lookup {
        Accepted,
        Refused,
        Unavailable,
    };
    /// Why a token was answered without a look-up although none was remembered for it.
    enum class HeldBack {
        RefusedLately, ///< the service refused it a moment ago (401 from memory)
        RateLimited,   ///< its address or unverified person asked too often (429)
        Busy,          ///< every look-up slot was taken (503)
    };
    /// Read when scraped.
    struct Gauges
    {
        std::function<std::size_t()> openConnections;
        std::function<std::size_t()> waitingForTurn;
        int layoutVersion = 0;
    };

    Metrics();
    ~Metrics();
    Metrics(const Metrics &) = delete;
    Metrics &operator=(const Metrics &) = delete;

    void countRequest(const std::string &route, int status, double seconds);
    void countLookup(Lookup verdict);
    void countRememberedToken();
    void countHeldBack(HeldBack reason);
    void countDatabaseError();
    void countStorageUnavailable();

    void setGauges(Gauges gauges);

    /// @brief Serves /metrics on @p addressAndPort ("127.0.0.1:9464", "[::1]:9464") until destroyed; why it
    /// cannot, or nothing.
    [[nodiscard]] std::optional<std::string> listen(const std::string &addressAndPort);
    /// @brief Once listening: the address and the port taken (a free one for port 0).
    std::string boundAddress() const;

private:
    struct Families;
    class GaugeReader;
    std::shared_ptr<Families> m_families;
    std::shared_ptr<GaugeReader> m_gauges;
    std::unique_ptr<prometheus::Exposer> m_listener;
    std::string m_boundHost;
};

} // namespace vaultserver
