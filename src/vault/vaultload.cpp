// SPDX-License-Identifier: GPL-3.0-or-later
#include "vaultload.h"

#include "endpoints.h"
#include "replyreader.h"

#include <optional>
#include <utility>
#include <vector>

namespace vault {

namespace {

// Reply is deduced from the endpoint and does not affect the request; the caller picks the
// matching ReplyReader for the JSON.
template <typename Reply>
QCoro::Task<core::Result<QJsonValue>> send(const VaultRequest &request, const api::Endpoint<Reply> &endpoint)
{
    return request(endpoint.path, endpoint.options);
}

void markCodeUnavailable(api::VaultAccount &account)
{
    account.code.reset();
    account.expiresAt = 0;
    account.codeError = codeUnavailableMessage;
}

} // namespace

// The request is taken by value so that it lives in the coroutine's frame across every wait.
QCoro::Task<core::Result<QList<api::VaultAccount>>> loadAccounts(VaultRequest request)
{
    const auto listing = co_await send(request, api::endpoints::accountsWithCodes());
    if (!listing)
        co_return tl::unexpected(listing.error());
    QList<api::VaultAccount> accounts = api::ReplyReader<QList<api::VaultAccount>>::read(*listing);

    // Tasks run from the moment they are made, so the code requests are all under way before the first wait.
    std::vector<std::pair<qsizetype, QCoro::Task<core::Result<QJsonValue>>>> codeRequests;
    for (qsizetype index = 0; index < accounts.size(); ++index) {
        // The index ties each answer back to its account, as accounts that already carry a code
        // get no request.
        if (!accounts[index].carriesCode())
            codeRequests.emplace_back(index, send(request, api::endpoints::accountCode(accounts[index].id)));
    }

    std::optional<core::AppError> signedOut;
    // The loop goes on after a 401, so every started request is awaited before returning. value_or
    // keeps the first 401 in list order; another failure costs just that account its code.
    for (auto &[index, codeRequest] : codeRequests) {
        const auto code = co_await codeRequest;
        if (code)
            accounts[index] = accounts[index].mergedWith(api::ReplyReader<api::AccountCode>::read(*code).members);
        else if (code.error().status == 401)
            signedOut = signedOut.value_or(code.error());
        else
            markCodeUnavailable(accounts[index]);
    }
    // A single 401 fails the whole load, even if other codes arrived.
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
