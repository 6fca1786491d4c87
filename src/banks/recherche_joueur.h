#pragma once

#include "banks/cbor_lignes.h"
#include "banks/fichiers_banque.h"
#include "banks/signature_fichier.h"

#include <optional>

// Finds a player of the banks by a code typed or scanned from a member card:
// a code that begins with a digit is a federation licence number, looked up in
// the licence lookup; any other is the name, a blank and the first name,
// looked up in the local name lookup. Each lookup file is read when first
// needed and again only when it has changed on disk; its lines are decoded
// only when found (the licence lookup holds a whole federation).
class RechercheJoueur
{
public:
    explicit RechercheJoueur(const Paths &paths = Paths::current());

    // The licence lookup exists (the QR code reader is offered only then).
    bool licences_disponibles() const;

    std::optional<lineAdherent> par_licence(const QString &licence);
    std::optional<lineAdherent> par_nom_prenom(const QString &nomPrenom);
    // The same, found also without regard to case when not found as given;
    // `cle` receives the key as the lookup holds it.
    std::optional<lineAdherent> par_nom_prenom_sans_casse(const QString &nomPrenom, QString *cle = nullptr);
    std::optional<lineAdherent> par_code(const QString &code);

private:
    struct Table
    {
        QString chemin;
        SignatureFichier signature;
        TableLignes index{}; // the file in the form the banks write
        dico_adherents dico{}; // read whole when in another form
        QHash<QString, QString> sans_casse{}; // case-folded key to key, made when first needed
    };
    static std::optional<lineAdherent> cherche(Table &table, const QString &cle);

    Table m_licences;
    Table m_noms;
};
