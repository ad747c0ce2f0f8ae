// SPDX-License-Identifier: GPL-3.0-or-later
// Which scene graph the client asks Qt Quick for, from the OpenGL renderer it finds and the environment.

#include "host/scenegraphchoice.h"

#include <QTest>

// Runs host::wantsSoftwareSceneGraph once for each row of a table and checks two results: whether
// software rendering is chosen, and whether the renderer had to be asked for to decide it. Each
// row supplies the environment as "NAME=value" strings, whether there is a GPU device, and the
// renderer name the probe would give. The probe is a lambda that notes it was called, so a right
// choice reached through a needless probe still fails.
class TestSceneGraphChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesFromRendererAndEnvironment_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("gpuDevice");
        QTest::addColumn<std::optional<QString>>("renderer");
        QTest::addColumn<bool>("software");
        QTest::addColumn<bool>("probed");

        using Renderer = std::optional<QString>;
        const QStringList unset;
        // The probe would answer llvmpipe here, but the missing device must settle the choice
        // first, so software is expected with no probe.
        QTest::addRow("no GPU device: known without OpenGL") << unset << false << Renderer("llvmpipe") << true << false;
        QTest::addRow("Mesa llvmpipe beside a GPU (Xvfb)")
            << unset << true << Renderer("llvmpipe (LLVM 15.0.6, 256 bits)") << true << true;
        QTest::addRow("Mesa softpipe") << unset << true << Renderer("softpipe") << true << true;
        QTest::addRow("Mesa swrast") << unset << true << Renderer("Mesa DRI swrast") << true << true;
        QTest::addRow("a software rasterizer, any case")
            << unset << true << Renderer("Software Rasterizer") << true << true;
        // An empty optional stands for a probe that found no OpenGL, and it must lead to software
        // just as a software renderer's name does.
        QTest::addRow("no OpenGL at all") << unset << true << Renderer() << true << true;
        QTest::addRow("Intel GPU") << unset << true << Renderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false
                                   << true;
        // This name holds "LLVM" yet belongs to hardware, so a search for "llvm" alone would
        // wrongly choose software; the llvmpipe rows need a narrower match.
        QTest::addRow("AMD GPU, whose name says LLVM")
            << unset << true << Renderer("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)") << false << true;
        QTest::addRow("NVIDIA GPU") << unset << true << Renderer("NVIDIA GeForce GTX 1650/PCIe/SSE2") << false << true;
        QTest::addRow("virtual GPU of a virtual machine")
            << unset << true << Renderer("virgl (AMD Radeon RX 6600)") << false << true;
        // The false under "software" means the function adds no choice of its own when a variable
        // already names a backend; compare the first row, which differs only in the environment.
        QTest::addRow("software named by hand, no GPU")
            << QStringList{"QT_QUICK_BACKEND=software"} << false << Renderer("llvmpipe") << false << false;
        QTest::addRow("OpenGL named by hand on llvmpipe")
            << QStringList{"QSG_RHI_BACKEND=opengl"} << true << Renderer("llvmpipe") << false << false;
        QTest::addRow("OpenGL named by hand, no GPU")
            << QStringList{"QSG_RHI_BACKEND=opengl"} << false << Renderer("llvmpipe") << false << false;
        QTest::addRow("empty backend variable ignored")
            << QStringList{"QT_QUICK_BACKEND="} << true << Renderer("llvmpipe") << true << true;
    }
    void choosesFromRendererAndEnvironment()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, gpuDevice);
        QFETCH(std::optional<QString>, renderer);
        QFETCH(bool, software);
        QFETCH(bool, probed);

        QProcessEnvironment env;
        // Splits at the first equals sign: "QSG_RHI_BACKEND=opengl" gives that name and "opengl",
        // while "QT_QUICK_BACKEND=" gives a variable that is present with an empty value.
        for (const QString &assignment : environment)
            env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        bool asked = false;
        const bool chosen = host::wantsSoftwareSceneGraph(env, gpuDevice, [&] {
            asked = true;
            return renderer;
        });
        QCOMPARE(chosen, software);
        // The probe loads an OpenGL driver: it runs only when its answer decides.
        QCOMPARE(asked, probed);
    }
};

QTEST_GUILESS_MAIN(TestSceneGraphChoice)
#include "tst_scenegraphchoice.moc"
