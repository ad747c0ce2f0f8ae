// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace testsupport {

/// @brief True when the suite runs against PostgreSQL: CTest registers the suites that hold for both stores
/// a second time with ORVANE_TEST_DATABASE=postgres and the throwaway cluster of the postgres_cluster
/// fixture.
bool testsUsePostgres();

/// @brief Where the vault named @p name in @p folder keeps its data: the SQLite file folder/name.db, or a
/// PostgreSQL database of its own in the test cluster, made empty the first time it is asked for.
std::string vaultDatabase(const QString &folder, const QString &name = QStringLiteral("vault"));

} // namespace testsupport
