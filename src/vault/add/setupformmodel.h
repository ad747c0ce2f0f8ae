// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/newaccount.h"
#include "vault/setup/setupform.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vault {

/// @brief The add dialog's review form: the four fields, their limits, the service suggestions and the prompt
/// on a required field left empty.
class SetupFormModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each add dialog has its own form")

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY secretChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    /// The known services that match what is typed in the name field, in their fixed order.
    Q_PROPERTY(QStringList nameSuggestions READ nameSuggestions NOTIFY nameChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)
    Q_PROPERTY(int maxLoginLength READ maxLoginLength CONSTANT)
    Q_PROPERTY(QString loginPlaceholder READ loginPlaceholder CONSTANT)
    /// The required field that stopped the last submission, until the person edits the form.
    Q_PROPERTY(Field missingField READ missingField NOTIFY missingFieldChanged)
    Q_PROPERTY(QString requiredPrompt READ requiredPrompt CONSTANT)

public:
    enum class Field { None, Name, Login, Secret };
    Q_ENUM(Field)

    explicit SetupFormModel(QObject *parent = nullptr);

    QString name() const { return m_form.name; }
    QString login() const { return m_form.login; }
    QString secret() const { return m_form.secret; }
    QString category() const { return m_form.category; }
    QStringList nameSuggestions() const;
    QStringList categories() const;
    int maxNameLength() const;
    int maxLoginLength() const;
    QString loginPlaceholder() const;
    Field missingField() const { return m_missingField; }
    QString requiredPrompt() const;
    const SetupForm &form() const { return m_form; }

    void setName(const QString &name);
    void setLogin(const QString &login);
    void setSecret(const QString &secret);
    void setCategory(const QString &category);

    /// @brief The empty form: every field empty and the collection "Work".
    void clear();
    /// @brief The fields of an account read from a QR code.
    void fill(const api::NewAccount &account);
    /// @brief Whether every required field holds something; otherwise the first empty one gets the prompt.
    bool checkRequired();

Q_SIGNALS:
    void nameChanged();
    void loginChanged();
    void secretChanged();
    void categoryChanged();
    void missingFieldChanged();

private:
    void setForm(const SetupForm &form);
    void setMissingField(Field field);

    SetupForm m_form;
    Field m_missingField = Field::None;
};

} // namespace vault
