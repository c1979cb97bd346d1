/*
 * Gathers the scene, layer and tag names and the animation parameter ids that other code looks
 * things up by, so each spelling lives in one place. They are compile-time constants; the ground
 * mask is worked out from the layer table on each call instead.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/NameId.h"
#include "platform/scene/Layers.h"

// Shared names and identifiers computed once.
class CachePool {
public:
    static constexpr std::string_view SceneName_InGame = "InGame";
    static constexpr std::string_view SceneName_Title = "Title";
    static constexpr std::string_view LayerName_Default = "Default";
    static constexpr std::string_view LayerName_TransparentFX = "TransparentFX";

    // A caller that stores the result keeps the old bits if the layer table changes later.
    static engine::LayerMask GroundLayerMask();

    // The id comes from the quoted text, not from the member's name, so a renamed parameter needs
    // its string changed here.
    static constexpr std::int32_t animParam_Jump = engine::NameId("Jump");
    static constexpr std::int32_t animParam_IsGrounded = engine::NameId("IsGrounded");
    static constexpr std::int32_t animParam_VelocityX = engine::NameId("Velocity.x");
    static constexpr std::int32_t animParam_VelocityY = engine::NameId("Velocity.y");
    static constexpr std::int32_t animParam_Crouch = engine::NameId("Crouch");
    static constexpr std::int32_t animParam_LoseBalance = engine::NameId("LoseBalance");

    static constexpr std::string_view tag_untagged = "Untagged";
    static constexpr std::string_view tag_grass = "Grass";
    static constexpr std::string_view tag_water = "Water";
    static constexpr std::string_view tag_snow = "Snow";
    static constexpr std::string_view tag_metal = "Metal";
    static constexpr std::string_view tag_hardMetal = "Hard Metal";
    static constexpr std::string_view tag_ice = "Ice";
    static constexpr std::string_view tag_brick = "Brick";
};
