/*
 * Holds the outlet names of the repeated rows, so that the control table and the pick-list lookup
 * spell them the same way. Index 0 is row 1, and the arrays for the deco levels run in parallel:
 * one index addresses the same level in each.
 */
#pragma once
// Outlet and field names of the form's repeated rows (deco levels 1 to 6, equipment 1 to 12).
namespace logbook::outlets {

// The stored field is spelled differently, deco_Level_1_sw, so the key can't be derived from the
// outlet name.
inline constexpr const char* levelSwitch[6] = {"deco_Level_1_Switch", "deco_Level_2_Switch", "deco_Level_3_Switch",
                                               "deco_Level_4_Switch", "deco_Level_5_Switch", "deco_Level_6_Switch"};
inline constexpr const char* levelO2[6] = {"decoO2_Level_1_Field", "decoO2_Level_2_Field", "decoO2_Level_3_Field",
                                           "decoO2_Level_4_Field", "decoO2_Level_5_Field", "decoO2_Level_6_Field"};
inline constexpr const char* levelHe[6] = {"decoHe_Level_1_Field", "decoHe_Level_2_Field", "decoHe_Level_3_Field",
                                           "decoHe_Level_4_Field", "decoHe_Level_5_Field", "decoHe_Level_6_Field"};
// Here the quantity comes first: depthDeco_Level_1_Field shows the field decoDepth_Level_1.
inline constexpr const char* levelDepth[6] = {"depthDeco_Level_1_Field", "depthDeco_Level_2_Field",
                                              "depthDeco_Level_3_Field", "depthDeco_Level_4_Field",
                                              "depthDeco_Level_5_Field", "depthDeco_Level_6_Field"};
inline constexpr const char* levelTime[6] = {"timeDeco_Level_1_Field", "timeDeco_Level_2_Field",
                                             "timeDeco_Level_3_Field", "timeDeco_Level_4_Field",
                                             "timeDeco_Level_5_Field", "timeDeco_Level_6_Field"};
// Adding a row also means raising the bound of the loop that builds the equipment controls.
inline constexpr const char* equip[12] = {"equip_1Field", "equip_2Field", "equip_3Field", "equip_4Field",
                                          "equip_5Field", "equip_6Field", "equip_7Field", "equip_8Field",
                                          "equip_9Field", "equip_10Field", "equip_11Field", "equip_12Field"};


} // namespace logbook::outlets
