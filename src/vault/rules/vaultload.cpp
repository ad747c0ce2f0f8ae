// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/vaultload.h"

#include "api/endpoints.h"
#include "api/replyreader.h"

#include <QCoreApplication>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace vault {

QString codeUnavailableMessage()
{
    return QCoreApplication::translate("VaultLoad", "Code unavailable. Refresh to try again.");
}

namespace {

template <typename Reply>
[[nodiscard]] QCoro::Task<core::Result<QJsonValue>> send(const VaultRequest &request,
                                                         const api::Endpoint<Reply> &endpoint)
{
    return request(endpoint.path, endpoint.options);
}

// Qt opens at most six connections to one host; twice that many requests keep them all busy, each with the next
// request waiting, while making them all at once held the interface thread for the whole batch.
constexpr std::size_t codeRequestsInFlight = 12;

void markCodeUnavailable(api::VaultAccount &account)
{
    account.code.reset();
    account.expiresAt = 0;
    account.codeError = codeUnavailableMessage();
}

} // namespace

QCoro::Task<core::Result<QList<api::VaultAccount>>> loadAccounts(VaultRequest request)
{
    const auto listing = co_await send(request, api::endpoints::accountsWithCodes());
    if (!listing)
        co_return tl::unexpected(listing.error());
    QList<api::VaultAccount> accounts = api::ReplyReader<QList<api::VaultAccount>>::read(*listing);

    std::vector<qsizetype> withoutCode;
    for (qsizetype index = 0; index < accounts.size(); ++index) {
        if (!accounts[index].carriesCode())
            withoutCode.push_back(index);
    }

    // Tasks run from the moment they are made: the window is refilled as each answer is taken, so requests
    // are made a few per turn of the event loop and not hundreds in one.
    std::deque<std::pair<qsizetype, QCoro::Task<core::Result<QJsonValue>>>> inFlight;
    std::size_t next = 0;
    std::optional<core::AppError> signedOut;
    while (next < withoutCode.size() || !inFlight.empty()) {
        for (; next < withoutCode.size() && inFlight.size() < codeRequestsInFlight; ++next) {
            const qsizetype index = withoutCode[next];
            inFlight.emplace_back(index, send(request, api::endpoints::accountCode(accounts[index].id)));
        }
        auto [index, codeRequest] = std::move(inFlight.front());
        inFlight.pop_front();
        const auto code = co_await codeRequest;
        if (code) {
            // The reply's members replace the entry's, its id among them: one that names another path is
            // refused with the code, so the account keeps the id it was listed with.
            api::VaultAccount merged =
                accounts[index].mergedWith(api::ReplyReader<api::AccountCode>::read(*code).members);
            if (merged.isUsable())
                accounts[index] = std::move(merged);
            else
                markCodeUnavailable(accounts[index]);
        } else if (code.error().status == 401)
            signedOut = signedOut.value_or(code.error());
        else
            markCodeUnavailable(accounts[index]);
    }
    if (signedOut)
        co_return tl::unexpected(*signedOut);
    co_return accounts;
}

QCoro::Task<core::Result<QList<api::ActivityEvent>>> loadEvents(VaultRequest request)
{
    const auto answer = co_await send(request, api::endpoints::events());
    if (!answer)
        co_return tl::unexpected(answer.error());
    co_return api::ReplyReader<QList<api::ActivityEvent>>::read(*answer);
}

} // namespace vault
