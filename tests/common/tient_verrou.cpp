// Takes the instance lock of the data root given as argument, says so on its
// output, then waits for its input to close (the tests kill it first).
#include "common/VerrouInstance.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    VerrouInstance verrou{Paths(QString::fromLocal8Bit(argv[1]))};
    if (!verrou.prend()) {
        std::fprintf(stderr, "%s\n", qPrintable(verrou.message()));
        return 1;
    }
    std::printf("verrou pris\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
