#pragma once
// One card of the personal documents register (record DiversDocs): a paper of the diver with
// its kind (0 attestation, 1 certification, 2 medical certificate, 3 invoice, 4 licence,
// 5 other), title, issuer, date, renewal flag and date (kept whatever the flag), scanned copy
// and notes. The record checks nothing: the form writes the kind and the flag in range.
//
// Class version 1; the reader has one layout and ignores the stored version.
#include "platform/archive/Record.h"

// Archive order.
#define DIVERSDOCS_FIELDS(X)                                                                                           \
    X(Int, type, setType, 0)                                                                                           \
    X(String, titre, setTitre, 0)                                                                                      \
    X(String, emetteur, setEmetteur, 0)                                                                                \
    X(Date, date, setDate, 0)                                                                                          \
    X(Int, renouveler, setRenouveler, 0)                                                                               \
    X(Date, dateRenouvellement, setDateRenouvellement, 0)                                                              \
    X(Image, photocopy, setPhotocopy, 0)                                                                               \
    X(String, notes, setNotes, 0)

class DiversDocs : public tav::Record {
    TAV_RECORD(DiversDocs)
    TAV_FIELDS(DIVERSDOCS_FIELDS)
};
