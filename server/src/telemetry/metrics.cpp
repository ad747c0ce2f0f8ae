// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry/metrics.h"

#include <prometheus/collectable.h>
#include <prometheus/counter.h>
#include <prometheus/exposer.h>
#include <prometheus/family.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

#include <mutex>

namespace vaultserver {

namespace {

using prometheus::BuildCounter;
using prometheus::BuildHistogram;

// From a cached read to a look-up that times out.
const prometheus::Histogram::BucketBoundaries durationBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                                 0.1,    0.25,  0.5,    1,     2.5,  5,     10};

// With no default in the switch, a compiler can warn when a new verdict has no label here. The
// return below it serves Unavailable.
const char *lookupLabel(Metrics::Lookup verdict)
{
    switch (verdict) {
    case Metrics::Lookup::Accepted:
        return "accepted";
    case Metrics::Lookup::Refused:
        return "refused";
    case Metrics::Lookup::Unavailable:
        break;
    }
    return "unavailable";
}

// The texts become label values of the exported counter, so changing one starts a new series and
// ends the old one for whoever reads the metrics.
const char *heldBackLabel(Metrics::HeldBack reason)
{
    switch (reason) {
    case Metrics::HeldBack::RefusedLately:
        return "refused-lately";
    case Metrics::HeldBack::RateLimited:
        return "rate-limited";
    case Metrics::HeldBack::Busy:
        break;
    }
    return "busy";
}

// Builds a family with a single unlabelled sample by hand, because a value read at scrape time has
// no registered metric object behind it.
prometheus::MetricFamily gauge(const char *name, const char *help, double value)
{
    prometheus::ClientMetric metric;
    metric.gauge.value = value;
    return {name, help, prometheus::MetricType::Gauge, {metric}};
}

} // namespace

// The counters and histograms behind the count methods. The references point to objects the
// registry owns, so they stay valid as long as this struct holds it.
struct Metrics::Families
{
    // Must stay the first member: members are initialised in declaration order, and all the others
    // register with it.
    std::shared_ptr<prometheus::Registry> registry = std::make_shared<prometheus::Registry>();
    prometheus::Family<prometheus::Counter> &requests = BuildCounter()
                                                            .Name("orvane_vault_requests_total")
                                                            .Help("Requests answered, by route and status")
                                                            .Register(*registry);
    prometheus::Family<prometheus::Histogram> &durations =
        BuildHistogram()
            .Name("orvane_vault_request_duration_seconds")
            .Help("Time from a request's first byte to its answer, by route")
            .Register(*registry);
    prometheus::Family<prometheus::Counter> &lookups = BuildCounter()
                                                           .Name("orvane_vault_identity_lookups_total")
                                                           .Help("Look-ups made at the identity service, by verdict")
                                                           .Register(*registry);
    // Adding the empty label set at once exports this counter as 0 before its first event. A
    // labelled family gains a series only when a label value first occurs.
    prometheus::Counter &remembered = BuildCounter()
                                          .Name("orvane_vault_tokens_remembered_total")
                                          .Help("Tokens answered from memory, with no look-up")
                                          .Register(*registry)
                                          .Add({});
    prometheus::Family<prometheus::Counter> &heldBack =
        BuildCounter()
            .Name("orvane_vault_identity_lookups_held_back_total")
            .Help("Tokens answered without the look-up they needed, by reason")
            .Register(*registry);
    prometheus::Counter &databaseErrors = BuildCounter()
                                              .Name("orvane_vault_database_errors_total")
                                              .Help("Requests that failed in the database")
                                              .Register(*registry)
                                              .Add({});
    prometheus::Counter &storageUnavailable =
        BuildCounter()
            .Name("orvane_vault_storage_unavailable_total")
            .Help("Changes answered storage-unavailable (503): the disk or database would not take them")
            .Register(*registry)
            .Add({});
};

// The gauges are read when scraped rather than kept up to date on every change.
class Metrics::GaugeReader : public prometheus::Collectable
{
public:
    // Scrapes call Collect() on the exposer's thread, so both methods take the lock. Once set()
    // returns, no scrape is still using the former functions.
    void set(Gauges gauges)
    {
        const std::lock_guard lock(m_mutex);
        m_gauges = std::move(gauges);
    }

    std::vector<prometheus::MetricFamily> Collect() const override
    {
        // Held while the sources run, so a source must not call setGauges(), which would lock the
        // same mutex again.
        const std::lock_guard lock(m_mutex);
        const auto read = [](const std::function<std::size_t()> &source) {
            // Calling an empty std::function throws, so a source that has not been set reads as 0.
            return source ? static_cast<double>(source()) : 0.0;
        };
        return {gauge("orvane_vault_open_connections", "Client connections open now", read(m_gauges.openConnections)),
                gauge("orvane_vault_requests_waiting_for_turn", "Requests waiting for a turn at the cores now",
                      read(m_gauges.waitingForTurn)),
                gauge("orvane_vault_layout_version", "The database layout version this server runs",
                      m_gauges.layoutVersion)};
    }

private:
    mutable std::mutex m_mutex;
    Gauges m_gauges;
};

// Counting works from here on, whether or not listen() is ever called; the exposer does not exist
// until then.
Metrics::Metrics() : m_families(std::make_shared<Families>()), m_gauges(std::make_shared<GaugeReader>()) {}

// Defined here because destroying the unique_ptr needs the complete Exposer type. Members go in
// reverse order, so the exposer stops before the metrics it serves are released.
Metrics::~Metrics() = default;

void Metrics::countRequest(const std::string &route, int status, double seconds)
{
    // Add() returns the existing series when the labels were seen before. One route answered with
    // 200 and 404 has two counters but a single histogram. Each new combination stays in memory,
    // so the route must come from a bounded set.
    m_families->requests.Add({{"route", route}, {"status", std::to_string(status)}}).Increment();
    // The bounds are in seconds and exported cumulatively: 0.003 counts towards the 0.005 bucket
    // and every larger one, but not towards 0.0025.
    m_families->durations.Add({{"route", route}}, durationBuckets).Observe(seconds);
}

void Metrics::countLookup(Lookup verdict)
{
    m_families->lookups.Add({{"verdict", lookupLabel(verdict)}}).Increment();
}

void Metrics::countRememberedToken()
{
    m_families->remembered.Increment();
}

void Metrics::countHeldBack(HeldBack reason)
{
    m_families->heldBack.Add({{"reason", heldBackLabel(reason)}}).Increment();
}

void Metrics::countDatabaseError()
{
    m_families->databaseErrors.Increment();
}

void Metrics::countStorageUnavailable()
{
    m_families->storageUnavailable.Increment();
}

void Metrics::setGauges(Gauges gauges)
{
    m_gauges->set(std::move(gauges));
}

std::optional<std::string> Metrics::listen(const std::string &addressAndPort)
{
    try {
        // The exposer binds its address while being constructed, with one worker thread for
        // scrapes. If that throws, the assignment never happens and the reason goes back to the
        // caller.
        m_listener = std::make_unique<prometheus::Exposer>(addressAndPort, 1);
    } catch (const std::exception &error) {
        return "cannot serve metrics on " + addressAndPort + ": " + error.what();
    }
    // Cut at the last colon, since an IPv6 address contains colons of its own: "[::1]:9464" leaves
    // "[::1]".
    m_boundHost = addressAndPort.substr(0, addressAndPort.rfind(':'));
    // The exposer keeps only weak pointers to its collectables; m_families and m_gauges keep them
    // alive.
    m_listener->RegisterCollectable(m_families->registry);
    m_listener->RegisterCollectable(m_gauges);
    return std::nullopt;
}

std::string Metrics::boundAddress() const
{
    // Needs a listen() that succeeded, as m_listener is null before. The port comes from the
    // exposer, so a request for port 0 shows the one the system chose.
    const auto ports = m_listener->GetListeningPorts();
    return m_boundHost + ":" + (ports.empty() ? std::string("?") : std::to_string(ports.front()));
}

} // namespace vaultserver
