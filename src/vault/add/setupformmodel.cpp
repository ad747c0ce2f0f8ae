// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/setupformmodel.h"

#include "vault/setup/setupvalidation.h"

namespace vault {

namespace {

// Holds the values of the review form and tells QML when they change. Each setter compares first,
// so a signal means a real change, and editing the name, login or secret also withdraws the
// missing-field prompt that checkRequired() raised. clear() and fill() replace the whole form
// through the same setters.
const QString work = QStringLiteral("Work");
const QString personal = QStringLiteral("Personal");

} // namespace

SetupFormModel::SetupFormModel(QObject *parent) : QObject(parent)
{
    // Written directly, as nothing can be connected to the signals yet; clear() returns to the
    // same category.
    m_form.category = work;
}

QStringList SetupFormModel::nameSuggestions() const
{
    static const QStringList services{QStringLiteral("Google"),   QStringLiteral("Microsoft"), QStringLiteral("GitHub"),
                                      QStringLiteral("Facebook"), QStringLiteral("Amazon"),    QStringLiteral("Notion"),
                                      QStringLiteral("Figma")};
    const QString typed = m_form.name.trimmed();
    // Before there is anything to match, a list would only cover the fields below and catch clicks meant for them.
    if (typed.isEmpty())
        return {};
    QStringList matching;
    for (const QString &service : services) {
        // The prefix match uses the trimmed text, the exclusion the raw text: "git" offers
        // "GitHub", while "GitHub" typed exactly offers nothing more.
        if (service.startsWith(typed, Qt::CaseInsensitive) && service != m_form.name)
            matching.append(service);
    }
    return matching;
}

QStringList SetupFormModel::categories() const
{
    return {work, personal};
}

int SetupFormModel::maxNameLength() const
{
    return int(SetupValidation::maxNameLength);
}

int SetupFormModel::maxLoginLength() const
{
    return int(SetupValidation::maxLoginLength);
}

QString SetupFormModel::loginPlaceholder() const
{
    return QStringLiteral("e.g. alex@yourcompany.com");
}

QString SetupFormModel::requiredPrompt() const
{
    // The wording macOS gives an empty required field.
    return tr("Fill out this field");
}

void SetupFormModel::setName(const QString &name)
{
    if (m_form.name == name)
        return;
    m_form.name = name;
    // The value is stored and the prompt withdrawn before nameChanged goes out, so its handlers
    // see both up to date.
    setMissingField(Field::None);
    Q_EMIT nameChanged();
}

void SetupFormModel::setLogin(const QString &login)
{
    if (m_form.login == login)
        return;
    m_form.login = login;
    setMissingField(Field::None);
    Q_EMIT loginChanged();
}

void SetupFormModel::setSecret(const QString &secret)
{
    if (m_form.secret == secret)
        return;
    m_form.secret = secret;
    setMissingField(Field::None);
    Q_EMIT secretChanged();
}

void SetupFormModel::setCategory(const QString &category)
{
    if (m_form.category == category)
        return;
    // No prompt is withdrawn here, since checkRequired() does not look at the category.
    m_form.category = category;
    Q_EMIT categoryChanged();
}

void SetupFormModel::clear()
{
    setForm({{}, {}, {}, work});
}

void SetupFormModel::fill(const api::NewAccount &account)
{
    setForm({account.name, account.login, account.secret, account.category});
}

bool SetupFormModel::checkRequired()
{
    // The order of the tests decides which field is marked: with login and secret both empty, only
    // the login gets the prompt, and the secret follows on the next check.
    if (m_form.name.isEmpty())
        setMissingField(Field::Name);
    else if (m_form.login.isEmpty())
        setMissingField(Field::Login);
    else if (m_form.secret.isEmpty())
        setMissingField(Field::Secret);
    else
        setMissingField(Field::None);
    return m_missingField == Field::None;
}

void SetupFormModel::setForm(const SetupForm &form)
{
    setName(form.name);
    setLogin(form.login);
    setSecret(form.secret);
    setCategory(form.category);
    // Setters given an unchanged value return before they touch the prompt. Clearing a form that
    // is already empty after a failed check would otherwise leave the prompt standing.
    setMissingField(Field::None);
}

void SetupFormModel::setMissingField(Field field)
{
    if (m_missingField == field)
        return;
    m_missingField = field;
    Q_EMIT missingFieldChanged();
}

} // namespace vault
