/*
 * Reads the first visible worksheet of an .xlsx workbook, a zip archive of XML parts opened with
 * libzip, into rows of typed cells within the caller's limits, and throws a CarreauError naming
 * the workbook for anything it cannot take. lecture_premiere_feuille opens the archive and finds
 * the first visible sheet through xl/workbook.xml and its relations. It then reads the shared
 * strings and date styles before the sheet, since each cell refers to both through a Contexte.
 * Every part is opened through Lecteur::ouvre, which streams it through Partie with a cap on its
 * inflated size, and each reading loop ends with Lecteur::verifie. premieres_lignes_masquees reads
 * the first row of the hidden sheets the same way, for messages about them.
 */
#include "banks/classeur_xlsx.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zip.h>

#include <cmath>
#include <memory>

namespace classeur_xlsx {

namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t *)>;

// The sheet's bounds as the spreadsheet programs know them.
constexpr int LIGNES_FEUILLE = 1048576;
constexpr int COLONNES_FEUILLE = 16384;
// The longest sheet name, and the hidden sheets a message names.
constexpr int NOM_FEUILLE_MAX = 31;
constexpr int FEUILLES_NOMMEES = 10;
// Cell styles a workbook may define.
constexpr int STYLES_MAX = 65536;

// Builds every refusal from the workbook's file name, not its full path, and the reason; callers
// throw what it returns.
CarreauError endommage(const QString &chemin, const QString &pourquoi)
{
    return CarreauError(QStringLiteral("Le classeur %1 ne peut pas être lu : %2.").arg(QFileInfo(chemin).fileName(), pourquoi));
}

// Used both for an encrypted part inside the archive and for a file that is a compound file rather
// than a zip.
const QString PROTEGE = QStringLiteral("il est protégé par un mot de passe : enregistrez-le sans mot de passe");

// Whole mebibytes, rounded down: 1572864 bytes shows as "1".
QString en_mo(qint64 octets) { return QString::number(octets / (1024 * 1024)); }

// One part of the archive, inflated as the XML reader asks for it: a part
// that inflates past its limit stops there, whatever its header declared.
class Partie : public QIODevice
{
public:
    // The part is opened at once so the XML reader can read from it straight away; the zip file
    // handle is owned here and closed by zip_fclose when the part is destroyed.
    Partie(zip_file_t *fichier, qint64 taille_max) : m_fichier(fichier, zip_fclose), m_taille_max(taille_max)
    {
        open(QIODevice::ReadOnly);
    }
    // The inflated stream cannot seek, so QIODevice is told not to expect a size or a position
    // back.
    bool isSequential() const override { return true; }
    bool trop_grande() const { return m_trop_grande; }
    bool illisible() const { return m_illisible; }

protected:
    qint64 readData(char *donnees, qint64 max) override
    {
        // Once a part has failed, every later read returns -1, so the XML reader meets the end of
        // its input and stops; verifie then reports the cause from the flags.
        if (m_trop_grande || m_illisible)
            return -1;
        const zip_int64_t lus = zip_fread(m_fichier.get(), donnees, zip_uint64_t(max));
        if (lus < 0) {
            m_illisible = true;
            return -1;
        }
        // Counts what was actually inflated, not the size the header declares, so a false header
        // cannot get past the cap: with a cap of 10, reads of 8 then 4 bytes bring m_lus to 12 and
        // the second read fails.
        m_lus += lus;
        if (m_lus > m_taille_max) {
            m_trop_grande = true;
            return -1;
        }
        return lus;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> m_fichier;
    qint64 m_taille_max;
    qint64 m_lus = 0;
    bool m_trop_grande = false;
    bool m_illisible = false;
};

// Gathers the open archive, the path for messages and the caller's limits, shared by every reading
// function below; it does not own the archive.
struct Lecteur
{
    zip_t *archive;
    QString chemin;
    Limites limites;

    // The part, or nothing when it is absent and `facultative`.
    std::unique_ptr<Partie> ouvre(const QString &nom, bool facultative = false) const
    {
        const QByteArray n = nom.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // A name the archive does not hold is either allowed (the optional parts) or a damaged
        // workbook.
        if (zip_stat(archive, n.constData(), 0, &st) != 0) {
            if (facultative)
                return nullptr;
            throw endommage(chemin, QStringLiteral("la partie « %1 » manque").arg(nom));
        }
        // An encrypted part cannot be inflated, so it is refused with the message asking for a
        // copy saved without a password.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw endommage(chemin, PROTEGE);
        // The declared size is checked before inflating anything: an unknown size or one over the
        // cap is refused here, and Partie holds the same cap on the bytes really read.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(limites.taille_partie))
            throw trop_grande(nom);
        zip_file_t *f = zip_fopen(archive, n.constData(), 0);
        if (!f)
            throw endommage(chemin, QStringLiteral("la partie « %1 » est illisible").arg(nom));
        return std::make_unique<Partie>(f, limites.taille_partie);
    }

    CarreauError trop_grande(const QString &nom) const
    {
        return endommage(chemin, QStringLiteral("la partie « %1 » dépasse %2 Mo une fois décompressée")
                                     .arg(nom, en_mo(limites.taille_partie)));
    }

    // The next token; a document type declaration (which could define
    // entities) is refused: no workbook has one.
    QXmlStreamReader::TokenType avance(QXmlStreamReader &xml, const QString &nom) const
    {
        const QXmlStreamReader::TokenType t = xml.readNext();
        // readNext reports a document type declaration as its own token, so it is refused wherever
        // it appears in the part.
        if (t == QXmlStreamReader::DTD)
            throw endommage(chemin, QStringLiteral("la partie « %1 » contient une déclaration de type de document").arg(nom));
        return t;
    }

    // Called after each part's loop; the device flags are checked first, so a part cut off at its
    // cap or at damaged data is named as such rather than by the XML error that the cut causes.
    void verifie(const QXmlStreamReader &xml, const Partie &partie, const QString &nom) const
    {
        if (partie.trop_grande())
            throw trop_grande(nom);
        if (partie.illisible())
            throw endommage(chemin, QStringLiteral("la partie « %1 » est endommagée").arg(nom));
        if (xml.hasError())
            throw endommage(chemin, QStringLiteral("la partie « %1 » est mal formée (%2)").arg(nom, xml.errorString()));
    }
};

// Excel writes a character that XML cannot hold as _xHHHH_.
QString sans_echappements(QString texte)
{
    // Without "_x" there is no escape and the text comes back unchanged.
    if (!texte.contains(QLatin1String("_x")))
        return texte;
    static const QRegularExpression echappement(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString sortie;
    qsizetype debut = 0;
    // The text between matches is copied as is: "A_x0041_B" gives "AAB". An escape without exactly
    // four hex digits stays as text.
    for (auto it = echappement.globalMatch(texte); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sortie += QStringView(texte).mid(debut, m.capturedStart() - debut);
        sortie += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        debut = m.capturedEnd();
    }
    sortie += QStringView(texte).mid(debut);
    return sortie;
}

// The text of the <t> elements of the current element (a shared string or an
// inline string), phonetic runs left out. Past `longueur_max` characters the
// rest is dropped: the text is then one character too long, and refused
// where a cell uses it.
QString texte_riche(QXmlStreamReader &xml, int longueur_max)
{
    QString texte;
    // The element's own name is kept so that the loop stops at its end tag and not at the end of a
    // child.
    const QString fin = xml.name().toString();
    // Invalid also ends the loop, on an XML error or at the end of the part.
    while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == fin)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("rPh")) {
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("t") && texte.size() <= longueur_max) {
            texte += sans_echappements(xml.readElementText());
            if (texte.size() > longueur_max)
                texte.truncate(longueur_max + 1);
        }
    }
    return texte;
}

QStringList chaines_partagees(const Lecteur &l)
{
    // Optional: a workbook of inline strings has none.
    const QString nom = QStringLiteral("xl/sharedStrings.xml");
    const std::unique_ptr<Partie> partie = l.ouvre(nom, true);
    if (!partie)
        return {};
    // No more texts than the cells a bank holds.
    const qint64 nb_max = qint64(l.limites.lignes) * l.limites.colonnes;
    QXmlStreamReader xml(partie.get());
    QStringList chaines;
    while (!xml.atEnd()) {
        // Each <si> start element is one shared string, indexed from 0 in document order, as
        // cellule looks them up for type "s".
        if (l.avance(xml, nom) != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si"))
            continue;
        // Checked before appending, so the list never grows past nb_max.
        if (chaines.size() >= nb_max)
            throw endommage(l.chemin, QStringLiteral("il contient plus de %1 textes, plus qu'une banque n'en peut tenir")
                                          .arg(nb_max));
        chaines.append(texte_riche(xml, l.limites.longueur_texte));
    }
    l.verifie(xml, *partie, nom);
    return chaines;
}

// A number format shows a date when its code holds a day or a year, once its
// quoted texts, escaped characters and bracketed parts (colour, locale) are
// left out.
bool format_de_date(QStringView code)
{
    // A quote toggles the quoted state, a backslash skips the next character and brackets are
    // counted, never below zero. Letters are lowered, so "YYYY" counts. "[Red]0.00" is no date,
    // because its d is inside brackets, while "dd/mm" is one.
    bool guillemets = false;
    int crochets = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == QLatin1Char('"'))
            guillemets = !guillemets;
        else if (guillemets)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('['))
            ++crochets;
        else if (c == QLatin1Char(']'))
            crochets = std::max(0, crochets - 1);
        else if (crochets == 0 && (c == QLatin1Char('d') || c == QLatin1Char('y')))
            return true;
    }
    return false;
}

// Whether each cell style shows its number as a date.
QList<bool> styles_de_date(const Lecteur &l)
{
    const QString nom = QStringLiteral("xl/styles.xml");
    const std::unique_ptr<Partie> partie = l.ouvre(nom, true);
    if (!partie)
        return {};
    QXmlStreamReader xml(partie.get());
    // Keyed by numFmtId, from the numFmt elements the workbook defines.
    QHash<int, bool> formats; // the workbook's own formats
    QList<bool> dates;
    bool dans_styles = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = l.avance(xml, nom);
        // The end of cellXfs is tested before non-start tokens are skipped, so xf elements of
        // other lists, such as cellStyleXfs, are never taken as cell styles.
        if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            dans_styles = false;
        if (t != QXmlStreamReader::StartElement)
            continue;
        // Read for every start element but used only by numFmt and xf; an absent or unreadable id
        // gives 0.
        const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
        if (xml.name() == QLatin1String("numFmt")) {
            // Past STYLES_MAX workbook formats, a format's code is no longer kept, and a style
            // using it counts as a date only when its id is a built-in date format.
            if (formats.size() < STYLES_MAX)
                formats.insert(id, format_de_date(xml.attributes().value(QLatin1String("formatCode"))));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            dans_styles = true;
        } else if (dans_styles && xml.name() == QLatin1String("xf")) {
            // The position in `dates` is the style index that a cell's "s" attribute gives, so the
            // xf elements are appended in document order.
            if (dates.size() >= STYLES_MAX)
                throw endommage(l.chemin, QStringLiteral("il définit plus de %1 styles de cellule").arg(STYLES_MAX));
            // The built-in date formats: 14 to 22, and those of East Asian
            // locales.
            const bool integre = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
            // An id without a workbook format gives false, so the style shows a number unless its
            // id is a built-in date format.
            dates.append(integre || formats.value(id));
        }
    }
    l.verifie(xml, *partie, nom);
    return dates;
}

// The parts of the workbook's sheets, by relation id.
QHash<QString, QString> cibles_des_feuilles(const Lecteur &l)
{
    QHash<QString, QString> cibles;
    const QString nom_liens = QStringLiteral("xl/_rels/workbook.xml.rels");
    const std::unique_ptr<Partie> partie_liens = l.ouvre(nom_liens);
    QXmlStreamReader liens(partie_liens.get());
    while (!liens.atEnd()) {
        if (l.avance(liens, nom_liens) != QXmlStreamReader::StartElement || liens.name() != QLatin1String("Relationship"))
            continue;
        QString cible = liens.attributes().value(QLatin1String("Target")).toString();
        // An absolute target is taken from the archive's root, and any other target as relative to
        // xl/ with its leading "./" removed: "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml".
        if (cible.startsWith(QLatin1Char('/'))) {
            cible = cible.mid(1);
        } else {
            while (cible.startsWith(QLatin1String("./")))
                cible = cible.mid(2);
            cible = QStringLiteral("xl/") + cible;
        }
        // A later relation with the same Id replaces the earlier one.
        cibles.insert(liens.attributes().value(QLatin1String("Id")).toString(), cible);
    }
    l.verifie(liens, *partie_liens, nom_liens);
    return cibles;
}

struct Classeur
{
    QString feuille;       // the part of the first visible worksheet
    bool base1904 = false; // dates counted from 1904 (old Mac workbooks)
    QStringList masquees;  // the hidden sheets before it
    QString nom;           // its name
};

Classeur lecture_classeur(const Lecteur &l)
{
    Classeur classeur;
    const QString nom_classeur = QStringLiteral("xl/workbook.xml");
    const std::unique_ptr<Partie> partie = l.ouvre(nom_classeur);
    QXmlStreamReader xml(partie.get());
    QString id;
    int nb_feuilles = 0;
    // The loop stops as soon as a visible sheet with a relation id is found, so the hidden sheets
    // gathered are only those before it.
    while (!xml.atEnd() && id.isEmpty()) {
        if (l.avance(xml, nom_classeur) != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView d = xml.attributes().value(QLatin1String("date1904"));
            // Only "1" or "true" select the 1904 system; an absent or any other value keeps the
            // 1900 one.
            classeur.base1904 = d == QLatin1String("1") || d == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            // A hidden sheet is one the organizer does not see: the first
            // one shown is read.
            const QString nom = xml.attributes().value(QLatin1String("name")).left(NOM_FEUILLE_MAX).toString();
            const QStringView etat = xml.attributes().value(QLatin1String("state"));
            if (etat == QLatin1String("hidden") || etat == QLatin1String("veryHidden")) {
                // At most FEUILLES_NOMMEES hidden names are kept for the message; the others are
                // still passed over.
                if (classeur.masquees.size() < FEUILLES_NOMMEES)
                    classeur.masquees.append(nom);
                continue;
            }
            ++nb_feuilles;
            // The attribute is matched by its local name, so a prefixed r:id is found whatever its
            // prefix; if there are several, the last wins.
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
            classeur.nom = nom;
        }
    }
    l.verifie(xml, *partie, nom_classeur);
    // "All hidden" only when no visible sheet was met at all; a visible sheet without a relation
    // id falls to the next message.
    if (id.isEmpty() && !classeur.masquees.isEmpty() && nb_feuilles == 0)
        throw endommage(l.chemin, QStringLiteral("toutes ses feuilles sont masquées (« %1 »)")
                                      .arg(classeur.masquees.join(QStringLiteral(" », « "))));
    if (id.isEmpty())
        throw endommage(l.chemin, QStringLiteral("il ne contient aucune feuille"));

    // Empty when the relations hold no target for the id, which the next line refuses.
    classeur.feuille = cibles_des_feuilles(l).value(id);
    if (classeur.feuille.isEmpty())
        throw endommage(l.chemin, QStringLiteral("sa première feuille est introuvable"));
    return classeur;
}

// The hidden sheets of the workbook, all of them, in its order: name and part.
QList<QPair<QString, QString>> feuilles_masquees(const Lecteur &l)
{
    const QString nom_classeur = QStringLiteral("xl/workbook.xml");
    const std::unique_ptr<Partie> partie = l.ouvre(nom_classeur);
    QXmlStreamReader xml(partie.get());
    QList<QPair<QString, QString>> masquees; // name and relation id, then part
    // Stops after FEUILLES_NOMMEES hidden sheets have been gathered.
    while (!xml.atEnd() && masquees.size() < FEUILLES_NOMMEES) {
        if (l.avance(xml, nom_classeur) != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
            continue;
        const QStringView etat = xml.attributes().value(QLatin1String("state"));
        if (etat != QLatin1String("hidden") && etat != QLatin1String("veryHidden"))
            continue;
        QString id;
        for (const QXmlStreamAttribute &a : xml.attributes())
            if (a.name() == QLatin1String("id"))
                id = a.value().toString();
        masquees.append({xml.attributes().value(QLatin1String("name")).left(NOM_FEUILLE_MAX).toString(), id});
    }
    l.verifie(xml, *partie, nom_classeur);
    const QHash<QString, QString> cibles = cibles_des_feuilles(l);
    QList<QPair<QString, QString>> feuilles;
    // A hidden sheet whose relation id has no target is left out, so fewer sheets may come back
    // than were gathered.
    for (const auto &[nom, id] : std::as_const(masquees))
        if (cibles.contains(id))
            feuilles.append({nom, cibles.value(id)});
    return feuilles;
}

// The day a date serial number stands for; invalid when it is out of the
// calendar. In the 1900 system the spreadsheets count a 29 February 1900
// that never was (serial 60).
QDate date_de_serie(double serie, bool base1904)
{
    constexpr double SERIE_MAX = 2958465; // 31/12/9999
    // Written in negated form so that NaN is refused as well; serials below 1 have no day.
    if (!(serie >= 1 && serie <= SERIE_MAX))
        return {};
    // The fraction is the time of day and is dropped.
    const auto jours = qint64(std::floor(serie));
    if (base1904)
        return QDate(1904, 1, 1).addDays(jours);
    if (jours == 60)
        return {};
    // Below 60 the count starts at 31 December 1899, so 1 is 1 January 1900 and 59 is 28 February
    // 1900; from 61 it starts a day earlier, taking up the day that never was, so 61 is 1 March
    // 1900.
    return QDate(1899, 12, jours < 60 ? 31 : 30).addDays(jours);
}

// Only references: the reader, the strings and the styles must outlive the reading of the sheet,
// as the calling functions' locals do.
struct Contexte
{
    const Lecteur &l;
    const QStringList &partagees;
    const QList<bool> &dates;
    bool base1904;
};

CarreauError refus_cellule(const Contexte &x, int ligne, int colonne, const QString &quoi)
{
    // The reason follows the cell's designation, such as "la cellule B3 (ligne 3, colonne B)".
    return endommage(x.l.chemin, designation_cellule(ligne, colonne) + QLatin1Char(' ') + quoi);
}

Cellule cellule(QXmlStreamReader &xml, const Contexte &x, int ligne, int colonne)
{
    // The type and style are read first, while the start element is still the current token; the
    // loop below moves past it.
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    // An absent style gives 0.
    const int style = xml.attributes().value(QLatin1String("s")).toInt();
    Cellule c;
    QString valeur;
    bool a_valeur = false;
    bool formule = false;
    bool en_ligne = false;
    while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("v")) {
            valeur = xml.readElementText();
            a_valeur = true;
        } else if (xml.name() == QLatin1String("is")) {
            c.texte = texte_riche(xml, x.l.limites.longueur_texte);
            en_ligne = true;
        } else {
            // Every other child, a formula included, is skipped whole; only whether an <f> was
            // present is kept.
            formule = formule || xml.name() == QLatin1String("f");
            xml.skipCurrentElement();
        }
    }
    // An inline string wins over any <v> and over the "t" attribute.
    if (en_ligne) {
        c.type = c.texte.isEmpty() ? Cellule::Vide : Cellule::Texte;
        return c;
    }
    const bool texte = type == QLatin1String("s") || type == QLatin1String("str") || type == QLatin1String("inlineStr");
    // A number cell holding only spaces has no value, while a text cell keeps even an empty value.
    // A formula without its stored result is refused; a cell without a value comes back untouched.
    if (!a_valeur || (!texte && valeur.trimmed().isEmpty())) {
        if (formule)
            throw refus_cellule(x, ligne, colonne, QStringLiteral("contient une formule dont la valeur n'est pas enregistrée"));
        return c;
    }
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = valeur.toInt(&ok);
        // The index must be a whole number within the list: "3" with three shared strings is
        // refused.
        if (!ok || i < 0 || i >= x.partagees.size())
            throw refus_cellule(x, ligne, colonne, QStringLiteral("renvoie à un texte absent"));
        c.texte = x.partagees.at(i);
    } else if (texte) {
        // Escapes are undone here for "str" and "inlineStr" values; shared strings had theirs
        // undone in texte_riche.
        c.texte = sans_echappements(valeur);
    } else if (type == QLatin1String("e")) {
        throw refus_cellule(x, ligne, colonne, QStringLiteral("contient l'erreur « %1 »").arg(valeur.left(20)));
    } else if (type == QLatin1String("b")) {
        throw refus_cellule(x, ligne, colonne, QStringLiteral("contient une valeur logique (VRAI ou FAUX)"));
    } else if (type == QLatin1String("d")) {
        // Only the first ten characters, the date of an ISO date-time, are read.
        c.date = QDate::fromString(valeur.trimmed().left(10), Qt::ISODate);
        if (!c.date.isValid())
            throw refus_cellule(x, ligne, colonne, QStringLiteral("contient la date « %1 », hors du calendrier").arg(valeur.left(20)));
        c.type = Cellule::Date;
        return c;
    } else {
        bool ok = false;
        // Any other or absent type is a number.
        c.nombre = valeur.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(c.nombre))
            throw refus_cellule(x, ligne, colonne, QStringLiteral("contient « %1 » au lieu d'un nombre").arg(valeur.left(20)));
        // A style beyond the list, or a workbook without styles, leaves the value a number.
        if (style >= 0 && style < x.dates.size() && x.dates.at(style)) {
            c.date = date_de_serie(c.nombre, x.base1904);
            if (!c.date.isValid())
                throw refus_cellule(x, ligne, colonne, QStringLiteral("contient une date hors du calendrier (%1)").arg(valeur.left(20)));
            c.type = Cellule::Date;
        } else {
            c.type = Cellule::Nombre;
        }
        return c;
    }
    // Reached by "s", "str" and "inlineStr": an empty text is an empty cell.
    c.type = c.texte.isEmpty() ? Cellule::Vide : Cellule::Texte;
    return c;
}

// Streams a sheet part: rows must come in increasing order and cells in column order within their
// row. Only cells with a value are kept, and a cell past the column limit is counted rather than
// kept. The text of the whole sheet is capped at limites.caracteres characters.
Feuille lecture_feuille(const Contexte &x, const QString &nom)
{
    const Lecteur &l = x.l;
    const std::unique_ptr<Partie> partie = l.ouvre(nom);
    QXmlStreamReader xml(partie.get());
    Feuille feuille;
    qint64 caracteres = 0;
    bool dans_donnees = false;
    int rang = 0;     // current row, from 1
    int colonne = -1; // last cell read in the row
    QSet<int> colonnes_vues; // the row's cells read
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = l.avance(xml, nom);
        // Tested before non-start tokens are skipped, so elements after sheetData are not read as
        // cells.
        if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("sheetData"))
            dans_donnees = false;
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("sheetData")) {
            dans_donnees = true;
        } else if (!dans_donnees) {
            continue;
        } else if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row number must exceed the previous one; r = 0 or a negative r is therefore
            // refused too.
            if (ok && (r <= rang || r > LIGNES_FEUILLE))
                throw endommage(l.chemin, QStringLiteral("ses lignes sont en désordre (ligne %1)").arg(r));
            // An absent or unreadable r means the next row: r="2", then none, then r="5" gives
            // rows 2, 3 and 5.
            rang = ok ? r : rang + 1;
            colonne = -1;
            colonnes_vues.clear();
        } else if (xml.name() == QLatin1String("c")) {
            if (rang == 0)
                throw endommage(l.chemin, QStringLiteral("une cellule est hors de toute ligne"));
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            const int precedente = colonne;
            // Without a reference the cell follows the previous one: after B comes C, and a row's
            // first such cell is A (-1 + 1). colonne_de_reference returns -1 for a reference it
            // cannot read.
            colonne = reference.isEmpty() ? colonne + 1 : colonne_de_reference(reference);
            if (colonne < 0 || colonne >= COLONNES_FEUILLE)
                throw endommage(l.chemin, QStringLiteral("une cellule de la ligne %1 a une référence invalide").arg(rang));
            // Of two values for one cell neither can be chosen.
            if (colonne <= precedente && colonnes_vues.contains(colonne))
                throw refus_cellule(x, rang, colonne, QStringLiteral("figure deux fois"));
            colonnes_vues.insert(colonne);
            // A column before the previous one is out of order: A1 after C1 is refused, naming C1.
            if (colonne < precedente)
                throw refus_cellule(x, rang, colonne, QStringLiteral("figure après la cellule %1%2")
                                                          .arg(lettres_colonne(precedente))
                                                          .arg(rang));
            const Cellule c = cellule(xml, x, rang, colonne);
            // An empty cell makes no row and is not held to the limits.
            if (c.type == Cellule::Vide)
                continue;
            // The row limit applies only to rows with a value, so empty rows beyond it pass.
            if (rang > l.limites.lignes)
                throw refus_cellule(x, rang, colonne, QStringLiteral("est au-delà des %1 lignes qu'une banque peut tenir")
                                                          .arg(l.limites.lignes));
            // A row appears only with its first kept cell, so row numbers in the result may skip.
            if (feuille.isEmpty() || feuille.last().numero != rang)
                feuille.append(Ligne{rang, {}, 0});
            Ligne &ligne = feuille.last();
            // A cell past the column limit is only counted: its text is neither checked nor added
            // to the total.
            if (colonne >= l.limites.colonnes) {
                ++ligne.hors_colonnes;
                continue;
            }
            if (c.type == Cellule::Texte) {
                if (c.texte.size() > l.limites.longueur_texte)
                    throw refus_cellule(x, rang, colonne, QStringLiteral("contient un texte de plus de %1 caractères")
                                                              .arg(l.limites.longueur_texte));
                caracteres += c.texte.size();
                if (caracteres > l.limites.caracteres)
                    throw endommage(l.chemin, QStringLiteral("il contient plus de texte qu'une banque n'en peut tenir"));
            }
            // The cells are padded with default cells up to the column, so cellules[i] is column
            // i: a row holding only C has three cells.
            while (ligne.cellules.size() <= colonne)
                ligne.cellules.append(Cellule());
            ligne.cellules[colonne] = c;
        }
    }
    l.verifie(xml, *partie, nom);
    return feuille;
}

} // namespace

// Reads a reference's leading capital letters as a base-26 column without a zero digit, from 0:
// "A1" is 0, "Z" is 25, "AB12" is 27 and "XFD" is 16383. No letter, a lower-case letter first or
// more than three letters gives -1; what follows the letters is not checked, and "ZZZ" gives
// 18277, which lecture_feuille refuses against COLONNES_FEUILLE.
int colonne_de_reference(QStringView reference)
{
    int colonne = 0;
    int lettres = 0;
    for (const QChar ch : reference) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) {
            colonne = colonne * 26 + (ch.unicode() - 'A' + 1);
            if (++lettres > 3)
                return -1;
        } else {
            break;
        }
    }
    return lettres == 0 ? -1 : colonne - 1;
}

QString lettres_colonne(int colonne)
{
    QString lettres;
    // n is the column counted from 1; each step takes (n - 1) % 26 as the last letter and (n - 1)
    // / 26 as the rest: 26 gives n = 27, then "A", then n = 1, then "AA". A negative column gives
    // an empty text.
    for (int n = colonne + 1; n > 0; n = (n - 1) / 26)
        lettres.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return lettres;
}

QString designation_cellule(int ligne, int colonne)
{
    const QString lettres = lettres_colonne(colonne);
    // The first arg fills both %1 with the letters and the second fills both %2 with the row: row
    // 3, column 1 gives "la cellule B3 (ligne 3, colonne B)".
    return QStringLiteral("la cellule %1%2 (ligne %2, colonne %1)").arg(lettres).arg(ligne);
}

namespace {

Archive ouvre_classeur(const QString &chemin, const Limites &limites)
{
    // libzip would wait on a pipe at the path: only a regular file is opened.
    if (!ValueFile::exists(chemin))
        throw endommage(chemin, QStringLiteral("il est introuvable"));
    // The whole file is held to the same cap as one inflated part.
    if (QFileInfo(chemin).size() > limites.taille_partie)
        throw endommage(chemin, QStringLiteral("il dépasse %1 Mo").arg(en_mo(limites.taille_partie)));
    int erreur = 0;
    // zip_discard closes the archive without writing anything to it.
    Archive archive(zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur), zip_discard);
    if (!archive) {
        // A workbook protected by a password is a compound file, as the old
        // .xls ones are.
        QFile f(chemin);
        // Only picks the message: a file that is not a zip is checked for the compound file
        // signature in its first eight bytes, and any other file is "not a .xlsx".
        if (f.open(QIODevice::ReadOnly) && f.read(8) == QByteArrayLiteral("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"))
            throw endommage(chemin, PROTEGE + QStringLiteral(", au format .xlsx (ce peut être aussi un classeur .xls)"));
        throw endommage(chemin, QStringLiteral("ce n'est pas un classeur .xlsx"));
    }
    // An OpenDocument file has content.xml and no xl/workbook.xml; any other zip without
    // xl/workbook.xml is refused later, when lecture_classeur finds the part missing.
    if (zip_name_locate(archive.get(), "xl/workbook.xml", 0) < 0 && zip_name_locate(archive.get(), "content.xml", 0) >= 0)
        throw endommage(chemin, QStringLiteral("c'est un classeur OpenDocument (.ods) : enregistrez-le au format Excel (.xlsx)"));
    return archive;
}

} // namespace

// The workbook is read first so that `choisie`, when not null, names the sheet chosen and the
// hidden sheets before it; the strings and styles are read before the sheet, whose cells refer to
// them. The archive is closed on return or on any throw.
Feuille lecture_premiere_feuille(const QString &chemin, const Limites &limites, FeuilleChoisie *choisie)
{
    const Archive archive = ouvre_classeur(chemin, limites);
    const Lecteur l{archive.get(), chemin, limites};
    const Classeur classeur = lecture_classeur(l);
    if (choisie)
        *choisie = {classeur.nom, classeur.masquees};
    const QStringList partagees = chaines_partagees(l);
    const QList<bool> dates = styles_de_date(l);
    return lecture_feuille({l, partagees, dates, classeur.base1904}, classeur.feuille);
}

// For each hidden sheet that has a part, its name and the texts of its row 1 cells, with empty
// texts for numbers, dates and padding. The date base does not matter here, since only texts are
// kept.
QList<QPair<QString, QStringList>> premieres_lignes_masquees(const QString &chemin, const Limites &limites)
{
    const Archive archive = ouvre_classeur(chemin, limites);
    const Lecteur l{archive.get(), chemin, limites};
    const QList<QPair<QString, QString>> masquees = feuilles_masquees(l);
    if (masquees.isEmpty())
        return {};
    const QStringList partagees = chaines_partagees(l);
    const QList<bool> dates = styles_de_date(l);
    QList<QPair<QString, QStringList>> lignes;
    for (const auto &[nom, partie] : masquees) {
        QStringList textes;
        // An error in one hidden sheet is dropped and the sheet is listed without texts; errors
        // from opening the workbook, its strings or its styles still reach the caller.
        try {
            const Feuille feuille = lecture_feuille({l, partagees, dates, false}, partie);
            if (!feuille.isEmpty() && feuille.first().numero == 1)
                for (const Cellule &c : feuille.first().cellules)
                    textes.append(c.texte);
        } catch (const CarreauError &) {
            // A hidden sheet that cannot be read holds nothing to name.
        }
        lignes.append({nom, textes});
    }
    return lignes;
}

} // namespace classeur_xlsx
