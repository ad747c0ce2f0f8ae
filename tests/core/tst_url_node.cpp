// SPDX-License-Identifier: GPL-3.0-or-later
// Differential test: the URL parser against Node's URL on generated otpauth and http(s) inputs.

#include "core/url.h"
#include "urlinputgenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

using core::Url;

namespace {

// Each pass of the generation loop adds one otpauth and one http(s) input, so 2500 gives 5000
// rows.
constexpr int casesPerKind = 2500;
// Fixed, so that a failing row comes back with the same number and input on the next run.
constexpr std::mt19937::result_type seed = 20240611;

// JSON string with everything outside printable ASCII escaped, so that controls and lone surrogates reach
// Node exactly as generated.
QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\')
            out += char(u);
        else
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
    }
    return out + '"';
}

QString readable(const GeneratedUrl &url)
{
    QString text = QString::fromLatin1(jsonString(url.input));
    if (!url.base.isEmpty())
        text += QStringLiteral(" against ") + url.base;
    return text;
}

// differences() looks up each of these keys in Node's result, so both sides must use the same
// names.
QJsonObject partsOf(const Url &url)
{
    return {
        {QStringLiteral("href"), url.href()},         {QStringLiteral("origin"), url.origin()},
        {QStringLiteral("protocol"), url.protocol()}, {QStringLiteral("username"), url.username()},
        {QStringLiteral("password"), url.password()}, {QStringLiteral("host"), url.host()},
        {QStringLiteral("hostname"), url.hostname()}, {QStringLiteral("port"), url.port()},
        {QStringLiteral("pathname"), url.pathname()}, {QStringLiteral("search"), url.search()},
        {QStringLiteral("hash"), url.hash()},
    };
}

// What differs between our parse and Node's, part by part; empty when they agree.
QStringList differences(const std::optional<Url> &ours, const QJsonValue &node)
{
    // A null result stands for an input that Node refused; both sides refusing counts as
    // agreement.
    if (!ours && node.isNull())
        return {};
    if (!ours)
        return {QStringLiteral("we fail, Node gives %1").arg(node[u"href"].toString())};
    if (node.isNull())
        return {QStringLiteral("Node fails, we give %1").arg(ours->href())};
    QStringList found;
    const QJsonObject parts = partsOf(*ours);
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // toString() converts nothing: a port sent as a number would read as empty, so Node's
        // parts have to be strings.
        const QString expected = node[it.key()].toString();
        if (it.value().toString() != expected)
            found += QStringLiteral("%1: ours %2, Node %3").arg(it.key(), it.value().toString(), expected);
    }
    return found;
}

} // namespace

class TestUrlNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void agreesWithNode_data();
    void agreesWithNode();

private:
    // Parallel lists: result i belongs to input i. Qt Test runs initTestCase() before it asks for
    // the rows, so both are filled by then.
    QList<GeneratedUrl> m_urls;
    QJsonArray m_nodeResults;
};

// Node runs once over all inputs; the rows then compare one input each.
void TestUrlNode::initTestCase()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Skipping here, in initTestCase(), skips the whole test.
    if (node.isEmpty())
        QSKIP("Node.js (the node program) is not installed; the comparison with its URL parser needs it.");

    UrlInputGenerator generator(seed);
    for (int i = 0; i < casesPerKind; ++i) {
        m_urls += generator.otpauthLike();
        m_urls += generator.httpLike();
    }

    // The file is deleted with this object, so it has to outlive the Node run.
    QTemporaryFile inputs;
    QVERIFY(inputs.open());
    QByteArray json = "[";
    for (const GeneratedUrl &url : std::as_const(m_urls)) {
        // The opening bracket alone has size 1, so the first element gets no comma.
        json += json.size() > 1 ? ",\n" : "\n";
        json += "{\"input\":" + jsonString(url.input) + ",\"base\":" + jsonString(url.base) + '}';
    }
    inputs.write(json + "]\n");
    // Closing flushes the buffered text, so Node reads the whole array; the file itself stays.
    inputs.close();

    QProcess process;
    process.start(node, {QStringLiteral(URL_NODE_SCRIPT), inputs.fileName()});
    // Also false when Node could not be started.
    QVERIFY2(process.waitForFinished(300'000), "Node did not finish");
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    m_nodeResults = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    // Output that isn't a JSON array parses to an empty one and fails here, before any row is
    // built from it.
    QCOMPARE(m_nodeResults.size(), m_urls.size());
}

void TestUrlNode::agreesWithNode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QJsonValue>("node");
    for (qsizetype i = 0; i < m_urls.size(); ++i) {
        // The index keeps row names distinct when the generator repeats an input.
        QTest::addRow("%lld: %s", qlonglong(i), qPrintable(readable(m_urls[i])))
            << m_urls[i].input << m_urls[i].base << m_nodeResults.at(i);
    }
}

void TestUrlNode::agreesWithNode()
{
    QFETCH(QString, input);
    QFETCH(QString, base);
    QFETCH(QJsonValue, node);
    const auto ours = base.isEmpty() ? Url::parse(input) : Url::parse(input, base);
    const QStringList found = differences(ours, node);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TestUrlNode)
#include "tst_url_node.moc"
