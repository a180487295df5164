// What the dress-up scene is built from for every wardrobe item, kept in a small file so that a later
// launch builds the scene without making any item's art: per garment its mesh name, bone list, foot tilt
// and heel lift, per accessory its mesh name and bone, per background its picture size. The file names the
// hash of the art it was made from (the catalogue's text and the art's version); a file of other art, of
// another catalogue's item counts, or damaged, is not used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "art/art_catalogue.h"
#include "art/wardrobe_art.h"

// The records of `art` (made from art hashing to `contentHash`) as a JSON document.
std::string WardrobeRecordsJson(const WardrobeArt& art, uint64_t contentHash);

// Reads records written by WardrobeRecordsJson into `out`: every item of `catalogue`, without streams or
// pixels. False, with the reason in `error`, when the text is not such a document for this art.
bool ReadWardrobeRecords(std::string_view text, uint64_t contentHash, const ArtCatalogue& catalogue,
                         WardrobeArt* out, std::string* error);

// Writes `text` to `path` whole or not at all (a file beside it renamed over it), making its folder.
bool WriteWardrobeRecords(const std::string& path, const std::string& text, std::string* error);
