// The duplicate checks of the registration window on a whole federation
// (300,000 licensees) with 512 triplettes registered from it. Goal: an entry
// that matches a registered player (his name typed, a namesake picked) under
// 16 ms (max_ms) once the pick-list has read its index, the checks reading the
// pick-list's own copy of the federal name index.
#include "banks/federale_bench.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/recherche_joueur.h"
#include "common/Paths.h"
#include "registrations/choix_banque.h"
#include "registrations/construction_inscriptions.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/identite_inscrite.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

namespace {

constexpr int NB_EQUIPES = 512;
constexpr int NB_ENTREES = 20;

struct Federation
{
    QTemporaryDir dir;
    QString P;
    banque_adherents banque;
    std::unique_ptr<RechercheJoueur> recherche;
    std::unique_ptr<choix_banque::ListeChoix> liste;
    std::unique_ptr<identite_inscrite::BanquesDuDossier> banques;
    std::unique_ptr<EtatInscriptions> etat;
    const QString federale = fichiers_inscriptions::FEDERALE;
    // The registered players' names, and the pick records of namesakes of
    // registered players (same name, another licence).
    QStringList noms;
    QList<QStringList> homonymes;

    Federation()
    {
        Paths::setCurrent(Paths(dir.path()));
        const Paths &paths = Paths::current();
        banque = ::federale();
        enregistre_bd_noms_alpha_pour_inscription(federale, banque, paths);
        enregistre_dicoLicence_lineGC(dicoLicence_lineGC(banque), paths);
        P = paths.concours(QStringLiteral("CLASSIQUE"), 1);
        definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
        mode_etape::enregistre_mode_etape(P, {QString(""), mode_etape::INSCRIPTIONS, P});
        // Every 97th licensee registered, as a pick writes him.
        QHash<QString, int> inscrit_de;
        QList<QStringList> lignes;
        for (int i = 0; i < NB_EQUIPES; ++i) {
            QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
            l[champ_inscription::rang] = QString::number(i + 1);
            for (int x = 1; x <= 3; ++x) {
                const lineAdherent &j = banque.at((i * 3 + x) * 97);
                const QString nom = cle_nom_prenom_nette(j);
                identite_inscrite::ecrit(l, x,
                                         {nom, j.valeur(champ_adherent::Nom_Club), j.valeur(champ_adherent::Licence),
                                          j.valeur(champ_adherent::Num_comite), j.valeur(champ_adherent::Num_club),
                                          nom});
                inscrit_de.insert(nom, (i * 3 + x) * 97);
                if (noms.size() < NB_ENTREES && (i * 3 + x) % 7 == 0)
                    noms.append(nom);
            }
            lignes.append(l);
        }
        for (int k = 0; k < banque.size() && homonymes.size() < NB_ENTREES; ++k) {
            const lineAdherent &j = banque.at(k);
            const auto inscrit = inscrit_de.constFind(cle_nom_prenom_nette(j));
            if (inscrit == inscrit_de.cend() || *inscrit == k)
                continue;
            homonymes.append({cle_nom_prenom_nette(j), j.valeur(champ_adherent::Naissance), j.valeur(champ_adherent::Sexe),
                              QString(), j.valeur(champ_adherent::Nom_Club), j.valeur(champ_adherent::Licence),
                              j.valeur(champ_adherent::Num_comite), j.valeur(champ_adherent::Num_club),
                              j.valeur(champ_adherent::Reprise)});
        }
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
        bd.creation_bd();
        bd.ajout_lignes(lignes);
        fichiers_inscriptions::enregistre_nom_banque_active(P, federale);
        // The window's banks: the pick-list and the checks on one index.
        recherche = std::make_unique<RechercheJoueur>(paths);
        liste = std::make_unique<choix_banque::ListeChoix>(paths);
        banques = std::make_unique<identite_inscrite::BanquesDuDossier>(*recherche, liste->index(federale));
        const ConstructionInscriptions c = construction_inscriptions(P, QString());
        etat = std::make_unique<EtatInscriptions>(P, c.config);
        etat->connait_les_banques(banques.get(), &federale);
        etat->ouverture(c.etape);
        // The pick-list ready: each name's initial typed once.
        for (const QString &nom : noms + QStringList{homonymes.value(0).value(0)})
            liste->liste_a_retenir_pour_ins_clic(federale, nom.left(1), false);
        for (const QStringList &h : homonymes)
            liste->liste_a_retenir_pour_ins_clic(federale, h.value(0).left(1), false);
    }
};

Federation &federation()
{
    static Federation f;
    return f;
}

// Each entry of `entree` (the state's answer), timed one by one: the
// longest is `max_ms`; each is refused and leaves nothing behind.
void mesure(benchmark::State &state, const std::function<ResultatSaisie(qsizetype)> &entree)
{
    Federation &f = federation();
    qsizetype i = 0;
    int refus = 0;
    double plus_longue = 0;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        const ResultatSaisie r = entree(i++);
        plus_longue = std::max(plus_longue,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
        refus += r.etat == ResultatSaisie::Doublon;
        f.etat->abandonne_ligne_en_cours();
    }
    state.counters["refus"] = benchmark::Counter(refus, benchmark::Counter::kAvgIterations);
    state.counters["max_ms"] = plus_longue;
}

// A registered player's name typed again: refused, the banks asked who
// bears that name.
void BM_DoublonNomTape(benchmark::State &state)
{
    Federation &f = federation();
    mesure(state, [&f](qsizetype i) { return f.etat->Return_WN(f.noms.at(i % f.noms.size())); });
}
BENCHMARK(BM_DoublonNomTape)->Unit(benchmark::kMillisecond)->Iterations(NB_ENTREES);

// The same with a stray dot: refused as he is, the banks asked for the name
// as compared when its letters name nobody.
void BM_DoublonNomTapeAvecUnPoint(benchmark::State &state)
{
    Federation &f = federation();
    mesure(state,
           [&f](qsizetype i) { return f.etat->Return_WN(f.noms.at(i % f.noms.size()) + QLatin1Char('.')); });
}
BENCHMARK(BM_DoublonNomTapeAvecUnPoint)->Unit(benchmark::kMillisecond)->Iterations(NB_ENTREES);

// A namesake of a registered player picked: refused as a namesake.
void BM_DoublonHomonymeChoisi(benchmark::State &state)
{
    Federation &f = federation();
    mesure(state, [&f](qsizetype i) {
        SourceNom source;
        source.type = SourceNom::Choix;
        source.record = f.homonymes.at(i % f.homonymes.size());
        return f.etat->Return_WN(source.record.at(0), source);
    });
}
BENCHMARK(BM_DoublonHomonymeChoisi)->Unit(benchmark::kMillisecond)->Iterations(NB_ENTREES);

} // namespace
