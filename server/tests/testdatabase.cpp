// SPDX-License-Identifier: GPL-3.0-or-later
#include "testdatabase.h"

#include "storage/postgres/postgresconnection.h"
#include "storage/statement.h"

#include <QCryptographicHash>
#include <QFile>

#include <stdexcept>

namespace testsupport {

namespace {

// Reads one of the small text files that describe the running cluster. Trimming removes a trailing
// newline, which would otherwise end up inside the connection URI.
QString clusterFile(const char *name)
{
    QFile file(QStringLiteral(ORVANE_POSTGRES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no test PostgreSQL cluster: run the suite through CTest (postgres_cluster)");
    return QString::fromUtf8(file.readAll()).trimmed();
}

std::string sqliteDatabase(const QString &folder, const QString &name)
{
    return (folder + "/" + name + ".db").toStdString();
}

std::string postgresDatabase(const QString &folder, const QString &name)
{
    // One database per vault folder and name: the folders are unique to a run, and a vault started again in
    // the same folder finds its data again.
    const std::string database =
        "vault_" + QCryptographicHash::hash((folder + "/" + name).toUtf8(), QCryptographicHash::Sha1)
                       .toHex()
                       .left(24)
                       .toStdString();
    vaultserver::PostgresConnection cluster(clusterFile("uri").toStdString());
    // PostgreSQL has no CREATE DATABASE IF NOT EXISTS, so the catalog is asked first. The name
    // cannot be bound as a parameter there; being "vault_" and 24 hex digits, it needs no quoting.
    if (!vaultserver::Statement(cluster, "SELECT 1 FROM pg_database WHERE datname = ?").bind(database).step())
        cluster.execute(("CREATE DATABASE " + database).c_str());
    // The host goes in the query part, where libpq also accepts the path of a socket directory.
    return "postgresql://vault@/" + database + "?host=" + clusterFile("host").toStdString();
}

} // namespace

bool testsUsePostgres()
{
    // Unset or any other value means SQLite.
    return qEnvironmentVariable("ORVANE_TEST_DATABASE") == QLatin1String("postgres");
}

std::string vaultDatabase(const QString &folder, const QString &name)
{
    return testsUsePostgres() ? postgresDatabase(folder, name) : sqliteDatabase(folder, name);
}

} // namespace testsupport
