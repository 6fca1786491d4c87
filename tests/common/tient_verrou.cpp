// Takes the instance lock of the data root given as argument, says so on its
// output, then waits for its input to close (the tests kill it first).
// A lock of another machine is taken over when asked: "--reprend" confirms at
// once; "--reprend-apres-ligne" says "question" on its output and confirms
// once a line comes on its input. "--sans-verrou-noyau" takes it as on a file
// system without kernel locks, "--sans-liens" as on one without links;
// "--attend-apres-creation" says "créé" once it created a file of the lock
// (before writing it) and goes on once a line comes on its input.
#include "common/VerrouInstance.h"

#include <QCoreApplication>
#include <cstdio>
#include <cerrno>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const char *reprise = "";
    VerrouInstance::Systeme systeme;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sans-verrou-noyau") == 0)
            VerrouInstance::sans_verrous_noyau(true);
        else if (std::strcmp(argv[i], "--sans-liens") == 0)
            systeme.link = [](const char *, const char *) { return errno = EPERM, -1; };
        else if (std::strcmp(argv[i], "--attend-apres-creation") == 0)
            systeme.fichier_cree = [] {
                std::printf("créé\n");
                std::fflush(stdout);
                for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
                }
            };
        else
            reprise = argv[i];
    }
    VerrouInstance::remplace_systeme(systeme);
    const auto confirme = [&](const QString &) {
        if (std::strcmp(reprise, "--reprend-apres-ligne") == 0) {
            std::printf("question\n");
            std::fflush(stdout);
            for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
            }
            return true;
        }
        return std::strcmp(reprise, "--reprend") == 0;
    };
    VerrouInstance verrou{Paths(QString::fromLocal8Bit(argv[1]))};
    if (!verrou.prend(confirme)) {
        std::fprintf(stderr, "%s\n", qPrintable(verrou.message()));
        return 1;
    }
    std::printf("verrou pris\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
