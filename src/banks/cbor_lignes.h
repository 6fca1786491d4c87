#pragma once

#include "banks/lineAdherent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <optional>

class QIODevice;

// The byte form of the bank files and lookups: CBOR, a list of player lines
// or a map from text to player line, each line a list of texts and whole
// numbers. Written with definite lengths and the shortest heads, as
// QCborStreamWriter writes them, by hand: a whole federation encodes and
// decodes many times faster than through the generic stream classes.

// Written onto the device in pieces of about a megabyte: a whole federation's
// bank is never held encoded in memory. A failed write is left for the
// caller to find on the device.
void ecrit_cbor_banque(QIODevice &sortie, const QList<lineAdherent> &banque);
void ecrit_cbor_dico(QIODevice &sortie, const QHash<QString, lineAdherent> &dico);
// A map given by its entries in the order to write them; keys distinct.
void ecrit_cbor_dico(QIODevice &sortie, const QList<QPair<QString, lineAdherent>> &entrees);

// Decode one value at the start of `octets`; return how many bytes it took,
// or -1 when it is not a list of lines (a map from text to line). A line value
// of another CBOR form is taken as text, as before. Equal texts come back
// shared, which keeps a large lookup small in memory.
qsizetype lit_cbor_banque(QByteArrayView octets, QList<lineAdherent> &banque);
qsizetype lit_cbor_dico(QByteArrayView octets, QHash<QString, lineAdherent> &dico);

// A map from text to line read without decoding its lines: the place of each
// key's line is kept, and a line is decoded when asked for. Ready many times
// sooner than the whole map, for a large lookup searched a few times (the
// licence lookup of the registration window's code reader).
class TableLignes
{
public:
    // Keeps the bytes of a map of the form written above; returns how many
    // bytes it took, or -1 when they are of another form (read them then with
    // lit_cbor_dico).
    qsizetype charge(QByteArray octets);
    std::optional<lineAdherent> ligne(const QString &cle) const;
    void vide();

private:
    QByteArray m_octets;
    QHash<QByteArrayView, qsizetype> m_places; // views into m_octets
};
