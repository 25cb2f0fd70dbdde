/*
 * Ties the settings record to its stored JSON form and gives access by index to its touch layouts.
 * The fields registered in Describe are what KelJSON maps, so SettingsBoxLoader relies on them for
 * reading as well as writing. Scheme hands out pointers to the same arrays, which the loader uses
 * to repair them in place once a document has been mapped. Neither checks the values; the loader
 * settles ranges and lengths.
 */
#include "game/core/saves/SettingsBox.h"

namespace Vexmire {

// The pointers lead to this record's own vectors: writing through them changes the settings, and
// they last no longer than the record. The six initialisers must keep the member order of
// TouchScheme, because X and Y arrays have the same type and a swapped pair would still compile.
TouchScheme SettingsBox::Scheme(int aInputTheme) {
    switch (aInputTheme) {
    case 0: return {&scheme01ButtonsX, &scheme01ButtonsY, &scheme01SticksX, &scheme01SticksY, &scheme01ButtonsScale, &scheme01SticksScale};
    case 1: return {&scheme02ButtonsX, &scheme02ButtonsY, &scheme02SticksX, &scheme02SticksY, &scheme02ButtonsScale, &scheme02SticksScale};
    case 2: return {&scheme03ButtonsX, &scheme03ButtonsY, &scheme03SticksX, &scheme03SticksY, &scheme03ButtonsScale, &scheme03SticksScale};
    case 3: return {&scheme04ButtonsX, &scheme04ButtonsY, &scheme04SticksX, &scheme04SticksY, &scheme04ButtonsScale, &scheme04SticksScale};
    // A theme such as 4 or -1 gives six null pointers, so a caller must check the theme or the
    // pointers before dereferencing.
    default: return {};
    }
}

Platform::RefreshRate SettingsBox::GetRatio(int, int, int) const { return Platform::RefreshRate{0, 0}; }

void SettingsBox::AddResolution(int, int, int) {}

// The key strings are the save format. If one is renamed, documents already stored no longer
// supply that field and the loader fills it from the default document, losing the user's choice. A
// new field therefore needs an entry here and one in SettingsBoxLoader::defaultSave, under the
// same key.
void SettingsBox::Describe(Platform::TypeBuilder<SettingsBox>& aType) {
    // The loader picks its upgrade path from the document's version, not from this field. After an
    // older document is read the field still holds 1 or 2, until SettingsBoxLoader::Write stamps
    // the current number.
    aType.Field("version", &SettingsBox::version).Json("version");
    aType.Field("musicVolume", &SettingsBox::musicVolume).Json("music_volume");
    aType.Field("soundsVolume", &SettingsBox::soundsVolume).Json("sounds_volume");
    aType.Field("vibrations", &SettingsBox::vibrations).Json("vibrations");
    aType.Field("characterRandomPhrases", &SettingsBox::characterRandomPhrases).Json("character_random_phrases");
    aType.Field("showExplodeRadius", &SettingsBox::showExplodeRadius).Json("show_explode_radius");
    aType.Field("language", &SettingsBox::language).Json("language");
    aType.Field("inputKind", &SettingsBox::inputKind).Json("input_kind");
    aType.Field("cameraShake", &SettingsBox::cameraShake).Json("camera_shake");
    aType.Field("inputTheme", &SettingsBox::inputTheme).Json("input_theme");
    aType.Field("stickJump", &SettingsBox::stickJump).Json("stick_jump");
    // Six arrays for each of four layouts. A stored array may have any length here; RepairSchemes
    // in the loader replaces one whose length differs from the default, and its warnings name
    // these same keys.
    aType.Field("scheme01ButtonsX", &SettingsBox::scheme01ButtonsX).Json("scheme_01_buttons_x");
    aType.Field("scheme01ButtonsY", &SettingsBox::scheme01ButtonsY).Json("scheme_01_buttons_y");
    aType.Field("scheme01SticksX", &SettingsBox::scheme01SticksX).Json("scheme_01_sticks_x");
    aType.Field("scheme01SticksY", &SettingsBox::scheme01SticksY).Json("scheme_01_sticks_y");
    aType.Field("scheme01ButtonsScale", &SettingsBox::scheme01ButtonsScale).Json("scheme_01_buttons_scale");
    aType.Field("scheme01SticksScale", &SettingsBox::scheme01SticksScale).Json("scheme_01_sticks_scale");
    aType.Field("scheme02ButtonsX", &SettingsBox::scheme02ButtonsX).Json("scheme_02_buttons_x");
    aType.Field("scheme02ButtonsY", &SettingsBox::scheme02ButtonsY).Json("scheme_02_buttons_y");
    aType.Field("scheme02SticksX", &SettingsBox::scheme02SticksX).Json("scheme_02_sticks_x");
    aType.Field("scheme02SticksY", &SettingsBox::scheme02SticksY).Json("scheme_02_sticks_y");
    aType.Field("scheme02ButtonsScale", &SettingsBox::scheme02ButtonsScale).Json("scheme_02_buttons_scale");
    aType.Field("scheme02SticksScale", &SettingsBox::scheme02SticksScale).Json("scheme_02_sticks_scale");
    aType.Field("scheme03ButtonsX", &SettingsBox::scheme03ButtonsX).Json("scheme_03_buttons_x");
    aType.Field("scheme03ButtonsY", &SettingsBox::scheme03ButtonsY).Json("scheme_03_buttons_y");
    aType.Field("scheme03SticksX", &SettingsBox::scheme03SticksX).Json("scheme_03_sticks_x");
    aType.Field("scheme03SticksY", &SettingsBox::scheme03SticksY).Json("scheme_03_sticks_y");
    aType.Field("scheme03ButtonsScale", &SettingsBox::scheme03ButtonsScale).Json("scheme_03_buttons_scale");
    aType.Field("scheme03SticksScale", &SettingsBox::scheme03SticksScale).Json("scheme_03_sticks_scale");
    aType.Field("scheme04ButtonsX", &SettingsBox::scheme04ButtonsX).Json("scheme_04_buttons_x");
    aType.Field("scheme04ButtonsY", &SettingsBox::scheme04ButtonsY).Json("scheme_04_buttons_y");
    aType.Field("scheme04SticksX", &SettingsBox::scheme04SticksX).Json("scheme_04_sticks_x");
    aType.Field("scheme04SticksY", &SettingsBox::scheme04SticksY).Json("scheme_04_sticks_y");
    aType.Field("scheme04ButtonsScale", &SettingsBox::scheme04ButtonsScale).Json("scheme_04_buttons_scale");
    aType.Field("scheme04SticksScale", &SettingsBox::scheme04SticksScale).Json("scheme_04_sticks_scale");
    aType.Field("controlsAlpha", &SettingsBox::controlsAlpha).Json("controls_alpha");
    aType.Field("magnetableSticks", &SettingsBox::magnetableSticks).Json("magnetable_sticks");
    aType.Field("laserAim", &SettingsBox::laserAim).Json("laser_aim");
    aType.Field("aimPointer", &SettingsBox::aimPointer).Json("aim_pointer");
    aType.Field("autoAiming", &SettingsBox::autoAiming).Json("auto_aiming");
    aType.Field("flipToMoveDir", &SettingsBox::flipToMoveDir).Json("flip_to_move_dir");
    aType.Field("holdJump", &SettingsBox::holdJump).Json("hold_jump");
    aType.Field("screenWidth", &SettingsBox::screenWidth).Json("screen_width");
    aType.Field("screenHeight", &SettingsBox::screenHeight).Json("screen_height");
    aType.Field("refreshRate", &SettingsBox::refreshRate).Json("refresh_rate");
    aType.Field("fullscreen", &SettingsBox::fullscreen).Json("fullscreen");
    aType.Field("vsync", &SettingsBox::vsync).Json("vsync");
    aType.Field("hardwareCursors", &SettingsBox::hardwareCursors).Json("hardware_cursors");
    // Stored as chosen, so 120 stays 120 in the document; ApplyScreenSettings works out the real
    // rate each time it runs.
    aType.Field("targetFrameRate", &SettingsBox::targetFrameRate).Json("target_frame_rate");
    aType.Field("cameraZoom", &SettingsBox::cameraZoom).Json("camera_zoom");
}

} // namespace Vexmire
