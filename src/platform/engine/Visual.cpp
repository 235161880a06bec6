/*
 * Ties text names to the members of Visual and of the ModelProportions struct nested in it, so
 * both can be reached by name through reflection. It holds no drawing or geometry code. The
 * callback `heightAt` and the nested lists `tracks` and `shore` have no entry here.
 */
#include "platform/engine/Visual.h"

namespace aq {

// Each entry pairs a string with a member pointer. The compiler checks only the pointer, so a
// misspelt or swapped string still builds.
void ModelProportions::Reflect(Fields<ModelProportions>& r) {
    r.field("bodyLength", &ModelProportions::bodyLength);
    r.field("bodyWidth", &ModelProportions::bodyWidth);
    r.field("bodyHeight", &ModelProportions::bodyHeight);
    r.field("legLength", &ModelProportions::legLength);
    r.field("legThickness", &ModelProportions::legThickness);
    r.field("neckLength", &ModelProportions::neckLength);
    r.field("headSize", &ModelProportions::headSize);
    r.field("snoutLength", &ModelProportions::snoutLength);
    r.field("tailLength", &ModelProportions::tailLength);
    r.field("earSize", &ModelProportions::earSize);
    r.field("earStretch", &ModelProportions::earStretch);
    r.field("tailThickness", &ModelProportions::tailThickness);
    r.field("legSplay", &ModelProportions::legSplay);
    r.field("hornLength", &ModelProportions::hornLength);
    r.field("trunkLength", &ModelProportions::trunkLength);
    r.field("tuskLength", &ModelProportions::tuskLength);
    r.field("antlerSize", &ModelProportions::antlerSize);
    r.field("maneSize", &ModelProportions::maneSize);
    r.field("tailBrush", &ModelProportions::tailBrush);
    r.field("neckLean", &ModelProportions::neckLean);
    r.field("faceDip", &ModelProportions::faceDip);
    r.field("tailTuft", &ModelProportions::tailTuft);
}

AQ_REGISTER(Visual) {
    r.field("mesh", &Visual::mesh);
    r.field("model", &Visual::model);
    r.field("color", &Visual::color);
    r.field("pattern", &Visual::pattern);
    r.field("secondColor", &Visual::secondColor);
    r.field("patternScale", &Visual::patternScale);
    r.field("size", &Visual::size);
    r.field("center", &Visual::center);
    r.field("detailColor", &Visual::detailColor);
    // A struct rather than a single value; its own field names come from ModelProportions::Reflect
    // above.
    r.field("proportions", &Visual::proportions);
    r.field("unlit", &Visual::unlit);
    r.field("castShadows", &Visual::castShadows);
    r.field("moving", &Visual::moving);
    r.field("pose", &Visual::pose);
    r.field("gaitSpeed", &Visual::gaitSpeed);
    r.field("terrainExtent", &Visual::terrainExtent);
    // Cells a side, not a spacing: the defaults of 100 units and 64 cells give 100 / 64, about
    // 1.56 units a cell.
    r.field("terrainResolution", &Visual::terrainResolution);
    r.field("trackWidth", &Visual::trackWidth);
    r.field("waveHeight", &Visual::waveHeight);
    r.field("textureOffset", &Visual::textureOffset);
    // Lets World::Call and SendMessage find it by name. The fields are plain members, so writing
    // one leaves geometryVersion() unchanged until this is called.
    r.method("MarkGeometryDirty", &Visual::MarkGeometryDirty);
}

}  // namespace aq
