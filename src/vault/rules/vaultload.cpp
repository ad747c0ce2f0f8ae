// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/vaultload.h"

#include "api/endpoints.h"
#include "api/replyreader.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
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

/// What the lanes of one load share: the list they complete, which entries lack a code, the next of those to
/// ask for, and the refusal of a lost sign-in.
struct CodeRound
{
    VaultRequest request;
    QList<api::VaultAccount> accounts;
    std::vector<qsizetype> withoutCode;
    std::size_t next = 0;
    std::optional<core::AppError> signedOut;
};

void takeCode(CodeRound &round, qsizetype index, const core::Result<QJsonValue> &code)
{
    api::VaultAccount &account = round.accounts[index];
    if (code) {
        // The reply's members replace the entry's, its id among them: one that names another path is
        // refused with the code, so the account keeps the id it was listed with.
        api::VaultAccount merged = account.mergedWith(api::ReplyReader<api::AccountCode>::read(*code).members);
        if (merged.isUsable())
            account = std::move(merged);
        else
            markCodeUnavailable(account);
    } else if (code.error().status == 401) {
        round.signedOut = round.signedOut.value_or(code.error());
    } else {
        markCodeUnavailable(account);
    }
}

/// One code request at a time, each answer followed at once by the next entry's request: a slow answer holds
/// back its own lane only, where waiting for answers in the order they were asked left the connections idle
/// behind it.
[[nodiscard]] QCoro::Task<void> askCodesInLane(std::shared_ptr<CodeRound> round)
{
    while (round->next < round->withoutCode.size()) {
        const qsizetype index = round->withoutCode[round->next++];
        const auto code = co_await send(round->request, api::endpoints::accountCode(round->accounts[index].id));
        takeCode(*round, index, code);
    }
}

} // namespace

QCoro::Task<core::Result<QList<api::VaultAccount>>> loadAccounts(VaultRequest request)
{
    const auto listing = co_await send(request, api::endpoints::accountsWithCodes());
    if (!listing)
        co_return tl::unexpected(listing.error());
    // Shared with the lanes, which may be resumed after this frame has let go of them.
    const auto round = std::make_shared<CodeRound>();
    round->accounts = api::ReplyReader<QList<api::VaultAccount>>::read(*listing);
    for (qsizetype index = 0; index < round->accounts.size(); ++index) {
        if (!round->accounts[index].carriesCode())
            round->withoutCode.push_back(index);
    }
    round->request = std::move(request);

    // Tasks run from the moment they are made: each lane sends its first request now, and every answer lets
    // its lane send the next, so requests are made a few per turn of the event loop and not hundreds in one.
    std::vector<QCoro::Task<void>> lanes;
    for (std::size_t lane = 0; lane < std::min(codeRequestsInFlight, round->withoutCode.size()); ++lane)
        lanes.push_back(askCodesInLane(round));
    for (QCoro::Task<void> &lane : lanes)
        co_await lane;
    if (round->signedOut)
        co_return tl::unexpected(*round->signedOut);
    co_return std::move(round->accounts);
}

QCoro::Task<core::Result<QList<api::ActivityEvent>>> loadEvents(VaultRequest request)
{
    const auto answer = co_await send(request, api::endpoints::events());
    if (!answer)
        co_return tl::unexpected(answer.error());
    co_return api::ReplyReader<QList<api::ActivityEvent>>::read(*answer);
}

} // namespace vault
