#include "characters/CrtTimeline.h"

#include <array>

#include "core/Roster.h"

// Every runner's timeline in one place: a frame count changes in one line here.
namespace {

using A = CrtAction;
using M = art::CrtMove;

constexpr CrtSegment kSeg0[] = {{"RUN", 1, 22, M::Run}};
// Play ignores the held state, so this picture keeps running where RunAgain would rest on frame 1.
constexpr CrtStep kStep0[] = {{22, A::Play, "RUN"}};

// Frames 23 to 34 belong to no stretch; RunAgain on 22 keeps the playhead out of them, and the
// fall is entered by its label.
constexpr CrtSegment kSeg1[] = {{"RUN", 1, 22, M::Run}, {"DEATH", 35, 76, M::Fall}};
constexpr CrtStep kStep1[] = {
    {22, A::RunAgain}, {35, A::FallStart}, {67, A::DeathSound}, {76, A::FallEnd}};

constexpr CrtSegment kSeg2[] = {{"RUN", 1, 22, M::Run},
                                {"SKILL", 23, 44, M::Shield},
                                {"ATTACKED", 45, 63, M::ShieldBreak},
                                {"DEATH", 64, 105, M::Fall}};
// The shield repeats 23 to 44 until a hit plays "ATTACKED". That stretch is a one-shot: RunAgain
// on 63 returns to "RUN" before the playhead can slide into "DEATH" on 64.
constexpr CrtStep kStep2[] = {{22, A::RunAgain},   {44, A::LoopAgain, "SKILL", 23},
                              {45, A::Ring},       {45, A::Shake},
                              {63, A::RunAgain},   {64, A::FallStart},
                              {96, A::DeathSound}, {105, A::FallEnd}};

// "SKILL" is the lead-in of the rush: nothing acts on 50, so it flows into "SKILL_LOOP".
constexpr CrtSegment kSeg3[] = {{"RUN", 1, 41, M::Run},
                                {"SKILL", 42, 50, M::Rush},
                                {"SKILL_LOOP", 51, 66, M::Rush},
                                {"DEATH", 78, 110, M::Fall}};
// The loop goes back to 51, past the sound, ring and shake on 42, so these belong to the start of
// the rush alone. The way out is skillOffControl, which plays "DEATH".
constexpr CrtStep kStep3[] = {{41, A::RunAgain},
                              {42, A::SoundIfCurrent, "skillOn"},
                              {42, A::Ring},
                              {42, A::Shake},
                              {66, A::LoopAgain, "SKILL_LOOP", 51},
                              {78, A::FallStart},
                              {110, A::DeathSound},
                              {110, A::FallEnd}};

constexpr CrtSegment kSeg4[] = {{"RUN", 1, 26, M::Run},
                                {"SKILL", 27, 42, M::Dodge},
                                {"DEATH", 43, 50, M::Fall},
                                {"DEATH_LOOP", 51, 58, M::Down}};
// On 50 the run ends but the current runner plays on into 51 to 58, which then repeat even while
// the run is held. A mission character goes to rest on 50 and so does not reach the loop.
constexpr CrtStep kStep4[] = {{26, A::RunAgain},          {27, A::SoundIfCurrent, "skillOn"},
                              {42, A::RunAgain},          {43, A::FallStart},
                              {43, A::DeathSound},        {50, A::FallEndPlayingOn},
                              {58, A::Play, "DEATH_LOOP"}};

constexpr CrtSegment kSeg5[] = {{"RUN", 1, 33, M::Run},
                                {"SKILL", 34, 66, M::Shield},
                                {"ATTACKED", 67, 102, M::ShieldBreak},
                                {"DEATH", 103, 138, M::Fall}};
// Same plan as slot 2 with longer stretches: the shield loops over 34 to 66, and "ATTACKED" leads
// back to "RUN" on 102.
constexpr CrtStep kStep5[] = {{33, A::RunAgain},    {66, A::LoopAgain, "SKILL", 34},
                              {67, A::Ring},        {67, A::Shake},
                              {102, A::RunAgain},   {103, A::FallStart},
                              {130, A::DeathSound}, {138, A::FallEnd}};

// The rush has three parts: 13 to 19 lead in, 20 to 25 repeat, and 26 to 77 play once when
// skillOffControl asks for "SKILL_END".
constexpr CrtSegment kSeg6[] = {{"RUN", 1, 12, M::Run},
                                {"SKILL", 13, 19, M::Rush},
                                {"SKILL_LOOP", 20, 25, M::Rush},
                                {"SKILL_END", 26, 77, M::RushEnd},
                                {"DEATH", 100, 176, M::Fall}};
// SkillEnd on 77 lowers HP to 1 just as the end animation finishes, so the change of HP is tied to
// this frame: moving it alters how long HP stays at 2.
constexpr CrtStep kStep6[] = {{12, A::RunAgain},      {13, A::Sound, "skillOn"},
                              {13, A::Sound, "dash"}, {13, A::Ring},
                              {13, A::Shake},         {25, A::LoopAgain, "SKILL_LOOP", 20},
                              {77, A::SkillEnd},      {77, A::RunAgain},
                              {100, A::FallStart},    {176, A::DeathSound},
                              {176, A::FallEnd}};

constexpr CrtSegment kSeg7[] = {
    {"RUN", 1, 17, M::Run}, {"SKILL", 18, 82, M::Slow}, {"DEATH", 83, 179, M::Fall}};
// LoopAgain returns to 18, the very frame that carries the sounds, unlike the rushes, whose loops
// start after theirs.
constexpr CrtStep kStep7[] = {{17, A::RunAgain},      {18, A::Sound, "skillOn"},
                              {18, A::Sound, "slow"}, {82, A::LoopAgain, "SKILL", 18},
                              {83, A::FallStart},     {179, A::DeathSound},
                              {179, A::FallEnd}};

constexpr CrtSegment kSeg8[] = {{"RUN", 1, 13, M::Run},
                                {"SKILL", 14, 21, M::Rush},
                                {"SKILL_LOOP", 22, 34, M::Rush},
                                {"SKILL_END", 35, 80, M::RushEnd},
                                {"DEATH", 81, 93, M::Fall}};
// The fall is only 13 frames long and asks for the death sound on both its first and its last
// frame. On 93 the sound comes before FallEnd, which stops the clip and ends the run.
constexpr CrtStep kStep8[] = {{13, A::RunAgain},
                              {14, A::Sound, "skillOn"},
                              {14, A::Sound, "dash"},
                              {14, A::Ring},
                              {34, A::LoopAgain, "SKILL_LOOP", 22},
                              {80, A::SkillEnd},
                              {80, A::RunAgain},
                              {81, A::FallStart},
                              {81, A::DeathSound},
                              {93, A::DeathSound},
                              {93, A::FallEnd}};

constexpr CrtSegment kSeg9[] = {{"RUN", 1, 41, M::Run},
                                {"SKILL", 42, 54, M::Shield},
                                {"ATTACKED", 55, 78, M::ShieldBreak},
                                {"DEATH", 79, 84, M::Fall},
                                {"DEATH_LOOP", 85, 90, M::Down}};
// FallEndPlayingOn lets the current runner continue from 84 into "DEATH_LOOP", and DeathLoopOrRest
// on 90 repeats it. The shield loop covers 42 to 54 and has no sound here, since Crt_9::skillOn
// plays "shield" when it raises it.
constexpr CrtStep kStep9[] = {{41, A::RunAgain},
                              {54, A::LoopAgain, "SKILL", 42},
                              {55, A::SoundIfCurrent, "skillOn"},
                              {55, A::Ring},
                              {55, A::Shake},
                              {78, A::RunAgain},
                              {79, A::FallStart},
                              {79, A::DeathSound},
                              {84, A::DeathSound},
                              {84, A::FallEndPlayingOn},
                              {90, A::DeathLoopOrRest}};

constexpr CrtSegment kSeg10[] = {
    {"RUN", 1, 17, M::Run}, {"SKILL", 18, 82, M::Slow}, {"DEATH", 83, 155, M::Fall}};
// Only "slow" sounds on 18, because Crt_10::skillOn plays "skillOn" itself; adding it here would
// sound it twice.
constexpr CrtStep kStep10[] = {
    {17, A::RunAgain},  {18, A::Sound, "slow"}, {82, A::LoopAgain, "SKILL", 18},
    {83, A::FallStart}, {131, A::DeathSound},   {155, A::FallEnd}};

constexpr CrtSegment kSeg11[] = {{"RUN", 1, 16, M::Run},
                                 {"SKILL", 17, 23, M::Rush},
                                 {"SKILL_LOOP", 24, 48, M::Rush},
                                 {"SKILL_END", 49, 99, M::RushEnd},
                                 {"DEATH", 100, 294, M::Fall}};
// The run ends on 174, well inside the fall, and the clip plays another 120 frames before
// StopOrRest on 294. A mission character passes 174 without effect and rests after 294.
constexpr CrtStep kStep11[] = {{16, A::RunAgain},
                               {17, A::Sound, "skillOn"},
                               {17, A::Sound, "dash"},
                               {17, A::Ring},
                               {48, A::LoopAgain, "SKILL_LOOP", 24},
                               {99, A::SkillEnd},
                               {99, A::RunAgain},
                               {100, A::FallStart},
                               {131, A::DeathSound},
                               {174, A::EndRun},
                               {294, A::StopOrRest}};

// The only slot with two skills: the dash takes 24 to 92 in three parts, and "SKILL" is the warp,
// a one-shot of 28 frames.
constexpr CrtSegment kSeg12[] = {{"RUN", 1, 23, M::Run},         {"DASH", 24, 29, M::Rush},
                                 {"DASH_LOOP", 30, 41, M::Rush}, {"DASH_END", 42, 92, M::RushEnd},
                                 {"SKILL", 93, 120, M::Warp},    {"DEATH", 121, 214, M::Fall}};
// SkillEnd stands at the end of the dash, not of the warp: on 92 it ends the dash's protection and
// arms the warp. The warp simply returns to "RUN" on 120.
constexpr CrtStep kStep12[] = {{23, A::RunAgain},
                               {24, A::Sound, "skillOn"},
                               {24, A::Sound, "dash"},
                               {24, A::Ring},
                               {41, A::LoopAgain, "DASH_LOOP", 30},
                               {92, A::SkillEnd},
                               {92, A::RunAgain},
                               {93, A::Sound, "skillOn"},
                               {93, A::Sound, "warp"},
                               {120, A::RunAgain},
                               {121, A::FallStart},
                               {143, A::DeathSound},
                               {192, A::DeathSound},
                               {214, A::FallEnd}};

constexpr std::array<CrtTimeline, kRosterSize> kTimelines = {{
    {22, kSeg0, kStep0},
    {76, kSeg1, kStep1},
    {105, kSeg2, kStep2},
    {110, kSeg3, kStep3},
    {58, kSeg4, kStep4},
    {138, kSeg5, kStep5},
    {176, kSeg6, kStep6},
    {179, kSeg7, kStep7},
    {93, kSeg8, kStep8},
    {90, kSeg9, kStep9},
    {155, kSeg10, kStep10},
    {294, kSeg11, kStep11},
    {214, kSeg12, kStep12},
}};

}  // namespace

// The reference stays good for the whole program, since the tables are constants. A slot outside 0
// to 12 throws std::out_of_range; a negative one turns into a huge index and throws too.
const CrtTimeline& crtTimeline(int slot) {
    return kTimelines.at(size_t(slot));
}
