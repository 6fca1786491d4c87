#include "points/reglages_score.h"

#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QFileInfo>

namespace points {
namespace {

QString fichier(const QString &nom)
{
    return cheminJoint(cheminJoint(Paths::current().donnees(), QStringLiteral("CLASSIQUE")), nom);
}

// A whole number held in a one-value file; `defaut` when the file is missing,
// empty or holds no whole number. A missing file is created with `defaut`
// when `cree` is set.
int lit_entier(const QString &nom, int defaut, bool cree)
{
    const QString chemin = fichier(nom);
    const QFileInfo info(chemin);
    if (!ValueFile::exists(chemin)) {
        if (cree)
            ValueFile::write(chemin, QCborValue(defaut));
        return defaut;
    }
    if (info.size() == 0)
        return defaut;
    bool ok = false;
    const int valeur = ValueFile::toText(ValueFile::read(chemin)).trimmed().toInt(&ok);
    return ok ? valeur : defaut;
}

} // namespace

ReglagesScore reglages_jeu_de_cartes() { return {1200, 500, 700}; }

ReglagesScore lecture_reglages_score(const QString &deroulement, bool creePointB)
{
    if (deroulement == JEU_DE_CARTES) {
        // Read (and created when missing) as the games window expects them;
        // the lines themselves always get the fixed card-game values.
        lit_entier(QStringLiteral("score_max_TOUR0_jeu_de_cartes.pickle"), 1200, true);
        lit_entier(QStringLiteral("pointB_IMPAIR_TOUR0_jeu_de_cartes.pickle"), 500, true);
        return reglages_jeu_de_cartes();
    }
    ReglagesScore r;
    r.S = lit_entier(QStringLiteral("score_max_TOUR0.pickle"), 13, true);
    r.I = lit_entier(QStringLiteral("pointB_IMPAIR_TOUR0.pickle"), 6, creePointB);
    r.W = r.S;
    return r;
}

void enregistre_reglages_score(const QString &deroulement, const QString &score_max, const QString &score_IMPAIR,
                               bool avec_IMPAIR)
{
    const bool cartes = deroulement == JEU_DE_CARTES;
    const auto ecrit = [](const QString &nom, const QString &valeur) {
        bool ok = false;
        const int n = valeur.trimmed().toInt(&ok);
        if (ok)
            ValueFile::write(fichier(nom), QCborValue(n));
    };
    ecrit(cartes ? QStringLiteral("score_max_TOUR0_jeu_de_cartes.pickle") : QStringLiteral("score_max_TOUR0.pickle"),
          score_max);
    if (avec_IMPAIR && deroulement != QStringLiteral("Marathon"))
        ecrit(cartes ? QStringLiteral("pointB_IMPAIR_TOUR0_jeu_de_cartes.pickle") : QStringLiteral("pointB_IMPAIR_TOUR0.pickle"),
              score_IMPAIR);
}

} // namespace points
