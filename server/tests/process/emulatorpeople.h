// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

/// @brief People made in the running Auth emulator for one test, each with a fresh address, so tests never
/// step on each other's people (or on the client's tests sharing the emulator).
class EmulatorPeople
{
public:
    struct Person
    {
        std::string email;
        std::string uid;
        std::string token; ///< an ID token, current for an hour
    };

    /// @brief Signs a new person up (unverified) under an address made from @p name.
    static Person signUp(const QString &name);
    /// @brief Signs a new person up (unverified) under @p email exactly.
    static Person signUpAs(const QString &email);
    /// @brief Signs @p person in again with their password: the same person under a new ID token.
    static Person signIn(const Person &person);
    /// @brief Marks the address verified through the emulator's admin call.
    static void verify(const Person &person);
    static Person verifiedPerson(const QString &name);
};
