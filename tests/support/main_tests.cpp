#include <gtest/gtest.h>

#include "common/Ouvreur.h"

// Core tests run on a QGuiApplication (fonts, painting), window tests on a
// QApplication; the window test binary defines CARREAU_TESTS_FENETRES.
#ifdef CARREAU_TESTS_FENETRES
#include "common/TexteBrut.h"

#include <QApplication>
using ApplicationDeTest = QApplication;
#else
#include <QGuiApplication>
using ApplicationDeTest = QGuiApplication;
#endif

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer of GCC 12 can crash at exit on a dynamic TLS entry of a
// library loaded by Qt (a bogus DTLS range, depending on the binary's layout);
// not tracking __tls_get_addr avoids it. ASAN_OPTIONS still add to this.
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ApplicationDeTest app(argc, argv);
    Ouvreur::installeEnregistreur([](const QString &) {});
#ifdef CARREAU_TESTS_FENETRES
    installe_texte_brut(app); // as the program does
#endif
    return RUN_ALL_TESTS();
}
