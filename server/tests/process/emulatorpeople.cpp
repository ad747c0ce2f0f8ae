// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"

#include "authemulator.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Makes and signs in people by posting JSON to the Auth emulator and reading the fields of its
// answers. signUpAs() gives each person this one password and signIn() sends it again, so signIn()
// suits only people made here. A field missing from an answer comes back as an empty string.
const QString password = QStringLiteral("secret123");

} // namespace

EmulatorPeople::Person EmulatorPeople::signUp(const QString &name)
{
    return signUpAs(testsupport::freshAddress(name));
}

EmulatorPeople::Person EmulatorPeople::signUpAs(const QString &email)
{
    const QByteArray answer = testsupport::emulatorCall(
        "POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=demo-api-key"),
        QJsonDocument(QJsonObject{{"email", email}, {"password", password}, {"returnSecureToken", true}}).toJson());
    const QJsonObject reply = QJsonDocument::fromJson(answer).object();
    // The request carries the address as given, but the person keeps it in lower case.
    return {email.toLower().toStdString(), reply["localId"].toString().toStdString(),
            reply["idToken"].toString().toStdString()};
}

EmulatorPeople::Person EmulatorPeople::signIn(const Person &person)
{
    const QByteArray answer = testsupport::emulatorCall(
        "POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=demo-api-key"),
        QJsonDocument(QJsonObject{{"email", QString::fromStdString(person.email)},
                                  {"password", password},
                                  {"returnSecureToken", true}})
            .toJson());
    // Only the token is taken from the answer; address and uid stay those of the person passed in.
    return {person.email, person.uid, QJsonDocument::fromJson(answer).object()["idToken"].toString().toStdString()};
}

void EmulatorPeople::verify(const Person &person)
{
    testsupport::emulatorCall(
        "POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
        QJsonDocument(QJsonObject{{"localId", QString::fromStdString(person.uid)}, {"emailVerified", true}}).toJson(),
        "owner");
}

EmulatorPeople::Person EmulatorPeople::verifiedPerson(const QString &name)
{
    Person person = signUp(name);
    verify(person);
    // This token was issued at sign-up, before verify() ran. A test that needs one issued
    // afterwards has to call signIn().
    return person;
}
