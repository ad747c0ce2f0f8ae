// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/vaulthttpserver.h"
#include "http/workerpool.h"
#include "http/workturns.h"

#include <QDir>
#include <QTest>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace vaultserver;
using namespace std::chrono_literals;

namespace {

// Tasks that hold their thread until released, counting how many run at once.
class HeldTasks
{
public:
    std::function<void()> task()
    {
        return [this] {
            std::unique_lock lock(m_mutex);
            m_peak = std::max(m_peak, ++m_running);
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
            --m_running;
            ++m_finished;
            m_changed.notify_all();
        };
    }
    bool waitUntilRunning(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_running == count; });
    }
    bool releaseAndWaitUntilFinished(int count)
    {
        std::unique_lock lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
        return m_changed.wait_for(lock, 10s, [&] { return m_finished == count; });
    }
    int peak()
    {
        const std::lock_guard lock(m_mutex);
        return m_peak;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_running = 0;
    int m_peak = 0;
    int m_finished = 0;
    bool m_released = false;
};

// Threads that have ended are gone from here even before they are joined.
int threadsOfThisProcess()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    return static_cast<int>(tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Bytes that show a piece lost, doubled or moved.
std::string patternOf(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return bytes;
}

// A server on a free loopback port with a handler that takes @p handling per request.
class ServedOnLoopback
{
public:
    ServedOnLoopback(std::size_t maxWorkers, std::chrono::milliseconds handling) : m_server(64 * 1024, maxWorkers)
    {
        // Without turns, a held connection would keep its thread this long, far past the clients' patience.
        m_server.set_keep_alive_timeout(60);
        m_server.set_keep_alive_max_count(100'000);
        m_server.Get("/", [handling](const httplib::Request &, httplib::Response &response) {
            std::this_thread::sleep_for(handling);
            response.set_content("{}", "application/json");
        });
        m_server.Get(R"(/bytes/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
            response.set_content(patternOf(std::stoul(request.matches[1].str())), "application/octet-stream");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_listener = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~ServedOnLoopback()
    {
        m_server.stop();
        m_listener.join();
    }
    int port() const { return m_port; }

private:
    VaultHttpServer m_server;
    int m_port = 0;
    std::thread m_listener;
};

} // namespace

class TestConnectionWorkers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A flood of connections must not start a thread each; past the bound they wait, and still run.
    void poolRunsEveryTaskWithinItsBound()
    {
        HeldTasks held;
        {
            WorkerPool pool(2, 60s);
            for (int i = 0; i < 5; ++i)
                pool.enqueue(held.task());
            QVERIFY(held.waitUntilRunning(2));
            QVERIFY(held.releaseAndWaitUntilFinished(5));
        }
        QCOMPARE(held.peak(), 2);
    }

    // Threads that ended for idleness must leave room for new ones.
    void poolServesAgainAfterItsThreadsRetire()
    {
        WorkerPool pool(2, 10ms);
        const int threadsBefore = threadsOfThisProcess();
        HeldTasks first;
        pool.enqueue(first.task());
        pool.enqueue(first.task());
        QVERIFY(first.releaseAndWaitUntilFinished(2));
        QVERIFY(QTest::qWaitFor([&] { return threadsOfThisProcess() == threadsBefore; }, 10'000));
        HeldTasks second;
        pool.enqueue(second.task());
        pool.enqueue(second.task());
        QVERIFY(second.waitUntilRunning(2));
        QVERIFY(second.releaseAndWaitUntilFinished(2));
    }

    // However many requests arrive at once, only so many work, and each one gets its turn.
    void turnsLetAFewWorkAtOnce()
    {
        HeldTasks held;
        WorkTurns turns(2);
        std::vector<std::thread> requests;
        for (int i = 0; i < 6; ++i)
            requests.emplace_back([&turns, work = held.task()] {
                const WorkTurns::Turn turn(turns);
                work();
            });
        QVERIFY(held.waitUntilRunning(2));
        QVERIFY(held.releaseAndWaitUntilFinished(6));
        for (auto &request : requests)
            request.join();
        QCOMPARE(held.peak(), 2);
    }

    // Requests waiting for a turn get it in the order they asked.
    void turnsGoInArrivalOrder()
    {
        WorkTurns turns(1);
        std::mutex mutex;
        QStringList order;
        std::vector<std::thread> requests;
        {
            const WorkTurns::Turn held(turns);
            for (const char *name : {"first", "second", "third"}) {
                const std::size_t queued = turns.waiting();
                requests.emplace_back([&, name] {
                    const WorkTurns::Turn turn(turns);
                    const std::lock_guard lock(mutex);
                    order << QString::fromLatin1(name);
                });
                QVERIFY(QTest::qWaitFor([&] { return turns.waiting() == queued + 1; }, 10000));
            }
        }
        for (auto &request : requests)
            request.join();
        QCOMPARE(order, QStringList({"first", "second", "third"}));
    }

    // An answer's writes are gathered and sent once it is written: each answer, small or far past what is
    // gathered, comes whole and in order on a connection kept open, and one before the connection closes
    // still leaves first.
    void answersLeaveWhole()
    {
        ServedOnLoopback server(2, 0ms);
        httplib::Client kept("127.0.0.1", server.port());
        kept.set_keep_alive(true);
        for (const std::size_t size : {0, 2, 16 * 1024 - 300, 16 * 1024, 16 * 1024 + 1, 3, 2'000'000, 40}) {
            const auto reply = kept.Get("/bytes/" + std::to_string(size));
            QVERIFY(reply);
            QCOMPARE(reply->status, 200);
            QVERIFY2(reply->body == patternOf(size), qPrintable(QStringLiteral("%1 bytes").arg(size)));
        }
        for (const std::size_t size : {5, 100'000}) {
            httplib::Client closing("127.0.0.1", server.port());
            const auto reply = closing.Get("/bytes/" + std::to_string(size), {{"Connection", "close"}});
            QVERIFY(reply);
            QCOMPARE(reply->get_header_value("Connection"), std::string("close"));
            QVERIFY(reply->body == patternOf(size));
        }
    }

    // Connections beyond the bound are answered while the connections that hold every thread stay open,
    // whether those sit idle between requests or send one request after another.
    void clientPastTheBoundIsServed_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addRow("held connections idle") << false;
        QTest::addRow("held connections busy") << true;
    }
    void clientPastTheBoundIsServed()
    {
        QFETCH(bool, busy);
        constexpr int bound = 2;
        ServedOnLoopback server(bound, 20ms);
        std::atomic<bool> stop = false;
        std::vector<std::thread> holders;
        std::atomic<int> connected = 0;
        for (int i = 0; i < bound; ++i)
            holders.emplace_back([&] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                client.Get("/");
                ++connected;
                connected.notify_all();
                if (!busy)
                    stop.wait(false); // the connection stays open, idle
                while (!stop)
                    client.Get("/");
            });
        for (int now = connected; now < bound; now = connected)
            connected.wait(now);

        httplib::Client late("127.0.0.1", server.port());
        late.set_read_timeout(10, 0);
        const auto reply = late.Get("/");
        stop = true;
        stop.notify_all();
        for (auto &holder : holders)
            holder.join();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
    }
};

QTEST_GUILESS_MAIN(TestConnectionWorkers)
#include "tst_connectionworkers.moc"
