// The bank's outputs: the workbook of a 5,000-player bank saved and read
// back, the member cards of 200 players, the listing of 1,000 players.
// Goal: each under 1 s.
#include "banks/BanqueCR_Excel.h"
#include "banks/cartes_membre.h"
#include "banks/creation_PDF_BANQUES.h"
#include "common/Ouvreur.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds `n` players that differ only in rank, name suffix, licence and LicenceCR, each carrying
// accented, hyphenated or apostrophed text; for example i = 0 gives rank 1, name
// "D'ARTAGNAN-LÉGER0", licence "00000001" and LicenceCR "19700201DAJE0".
banque_adherents banque(int n)
{
    banque_adherents b;
    for (int i = 0; i < n; ++i) {
        lineAdherent l = nouvelle_lineAdherent();
        l.metEntier(champ_adherent::rang, i + 1);
        l.met(champ_adherent::nom, QStringLiteral("D'ARTAGNAN-LÉGER%1").arg(i));
        l.met(champ_adherent::prenom, QStringLiteral("JEAN-FRANÇOIS"));
        l.met(champ_adherent::Naissance, QStringLiteral("01/02/1970"));
        l.met(champ_adherent::Sexe, QStringLiteral("M"));
        l.met(champ_adherent::Nom_Club, QStringLiteral("AMICALE BOULISTE DES PÉTANQUEURS RÉUNIS"));
        // The licence is i + 1 padded with zeros to eight digits, so i = 41 gives "00000042" and
        // the licences stay unique.
        l.met(champ_adherent::Licence, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_comite, QStringLiteral("013"));
        l.met(champ_adherent::Num_club, QStringLiteral("0042"));
        l.metEntier(champ_adherent::Reprise, 2025);
        l.met(champ_adherent::LicenceCR, QStringLiteral("19700201DAJE%1").arg(i));
        b.append(l);
    }
    return b;
}

// Points Paths::current at a temporary folder for the life of one benchmark and puts the previous
// paths back when destroyed; m_avant is taken in the initializer list before the body switches the
// paths, and the destructor body restores them before the folder is removed.
class Racine
{
public:
    Racine() : m_avant(Paths::current())
    {
        Paths::setCurrent(Paths(m_dir.path()));
        // Installs an enregistreur that ignores the path it is given.
        Ouvreur::installeEnregistreur([](const QString &) {});
    }
    ~Racine()
    {
        Ouvreur::installeVisionneuse({});
        Paths::setCurrent(m_avant);
    }

private:
    QTemporaryDir m_dir;
    Paths m_avant;
};

void BM_ClasseurSauvegarde5000(benchmark::State &state)
{
    Racine racine;
    const banque_adherents b = banque(5000);
    for (auto _ : state)
        classeur_banque::sauvegarde_sur_excel(b);
}
BENCHMARK(BM_ClasseurSauvegarde5000)->Unit(benchmark::kMillisecond);

void BM_ClasseurRestauration5000(benchmark::State &state)
{
    Racine racine;
    // The workbook is written once before timing, so each iteration measures only the read back.
    classeur_banque::sauvegarde_sur_excel(banque(5000));
    for (auto _ : state)
        benchmark::DoNotOptimize(classeur_banque::recupere_fichier_EXCEL());
}
BENCHMARK(BM_ClasseurRestauration5000)->Unit(benchmark::kMillisecond);

void BM_CartesMembre200(benchmark::State &state)
{
    Racine racine;
    const banque_adherents b = banque(200);
    for (auto _ : state) {
        // Each print starts from a fresh copy of `b`, so every iteration works on the same bank
        // whatever the print does to its argument; the copy is timed along with the print.
        banque_adherents copie = b;
        cartes_membre::imprimer_carte_membre_A4(copie, false);
    }
}
BENCHMARK(BM_CartesMembre200)->Unit(benchmark::kMillisecond);

void BM_ListeBanque1000(benchmark::State &state)
{
    Racine racine;
    const banque_adherents b = banque(1000);
    // A new PDF_banque over the "locale" bank is built and run at each iteration.
    for (auto _ : state)
        PDF_banque(b, QStringLiteral("locale")).commandement();
}
BENCHMARK(BM_ListeBanque1000)->Unit(benchmark::kMillisecond);

} // namespace
