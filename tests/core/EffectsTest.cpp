/*
 * Tests the visuals played over the field: chat bubbles, bursts, falling balls, bonus icons,
 * banners, overlays, the hand and the hourglass. The fixture brings a game to READY; a test then
 * starts an effect through the hub, its layer or the manager, often takes the new node as the
 * layer's last child, and steps frames to compare it with a computed position, scale or alpha. For
 * pooled effects the idle count is read before the start and must be the same again at the end, so
 * that no node is lost. The last test plays one seeded game twice to show that random draws for
 * visuals do not change the play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Ball.h"
#include "core/BallBonusFall.h"
#include "core/BallExplose.h"
#include "core/BallExplosePiece.h"
#include "core/BallFall.h"
#include "core/GameBall.h"
#include "core/GameBallNew.h"
#include "core/GameDecoration.h"
#include "core/GameEffect.h"
#include "core/GameEffectBonusFall.h"
#include "core/GameEffectChallenge.h"
#include "core/GameEffectChat.h"
#include "core/GameEffectExplose.h"
#include "core/GameEffectFall.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/HourGrass.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRegistry.h"
#include "support/GameSession.h"

using nlohmann::json;
using testing_support::GameSession;
using Kind = GAME::GameNodePool::Kind;

namespace {

// A new game at rest in READY, with its effect layers and the first field ball at hand.
struct Effects : ::testing::Test {
    GameSession game;
    void SetUp() override { game.Frames(40); }

    GAME::GameManager& Manager() { return game.Manager(); }
    GAME::GameEffect& Hub() { return *Manager().gameEffect; }
    GAME::GameNodePool& Pool() { return *Manager().gameNodePool; }
    GAME::GameDecoration& Decoration() { return *Manager().gameDecoration; }
    // Needs at least one ball on the field, since front() of an empty list is undefined. The 40
    // frames of SetUp provide it.
    engine::Node* FieldBall() { return Manager().gameBall->GetListBallNodeChildren().front(); }
    const std::string& SpriteName(int id) { return game.Runtime().Sprites().Name(id); }
    bool Shows(const char* decoration) {
        // A fresh dump is taken on each call, so the answer holds for the current frame.
        const json list = game.Dump()["decorations"];
        return std::find(list.begin(), list.end(), decoration) != list.end();
    }
};

// Compares by text; an empty word list matches nothing.
bool OneOf(const json& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

}  // namespace

TEST_F(Effects, ChatBubblesAppearFromFiveHundredPointsWithTheWordsOfTheirRange) {
    struct Case {
        int score;
        std::initializer_list<const char*> words;  // empty: no bubble
    };
    // The pairs 499 and 500, and 999 and 1000, sit on both sides of the two limits, so an
    // off-by-one comparison at either would fail.
    const Case cases[] = {{499, {}},
                          {500, {"WOW", "EXCELLENT", "PERFECT"}},
                          {999, {"WOW", "EXCELLENT", "PERFECT"}},
                          {1000, {"GOOD", "NICE", "COOL"}},
                          {25000, {"GOOD", "NICE", "COOL"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Hub().gameEffectChat->AddChat(FieldBall(), c.score);
        const json chats = game.Dump()["chats"];
        if (c.words.size() == 0) {
            EXPECT_EQ(chats, json::array());
            continue;
        }
        ASSERT_EQ(chats.size(), 1u);
        EXPECT_TRUE(OneOf(chats[0], c.words)) << chats[0];
        // One frame more than the bubble's second, so the next case starts with an empty layer.
        game.Frames(61);
        EXPECT_EQ(game.Dump()["chats"], json::array());
    }
}

TEST_F(Effects, ABubbleGlidesTwentyFiveDownOverOneSecondThenGoesBackToItsPool) {
    GAME::GameEffectChat& layer = *Hub().gameEffectChat;
    const engine::Vec3 ball = FieldBall()->LocalPosition();
    const std::size_t idle = Pool().Idle(Kind::PlayerChat);
    layer.AddChat(FieldBall(), 800);
    engine::Node* bubble = layer.GetNode().LastChild();
    // The bubble takes the ball's x and starts 75 below it. As the first sixtieth of the glide is
    // taken inside AddChat, it already stands 75.42 below on return.
    EXPECT_FLOAT_EQ(bubble->LocalPosition().x, ball.x);
    EXPECT_NEAR(bubble->LocalPosition().y, ball.y - 75 - 25.0f / 60, 1e-3)
        << "the first step is taken when the glide starts";
    // With the step already taken these make 30 of 60 steps, half the glide: 75 + 12.5 = 87.5.
    game.Frames(29);
    EXPECT_NEAR(bubble->LocalPosition().y, ball.y - 87.5f, 1e-3);
    game.Frames(32);
    EXPECT_EQ(layer.GetNode().ChildCount(), 0u);
    EXPECT_EQ(Pool().Idle(Kind::PlayerChat), idle);
    // The node stays readable after it has gone back to the pool and keeps its last position, 75 +
    // 25 below the ball.
    EXPECT_NEAR(bubble->LocalPosition().y, ball.y - 100, 1e-3);
}

TEST_F(Effects, ANewBubbleWithinASecondEndsTheFirstAndGlidesOnItsOwn) {
    GAME::GameEffectChat& layer = *Hub().gameEffectChat;
    const std::size_t idle = Pool().Idle(Kind::PlayerChat);
    layer.AddChat(FieldBall(), 600);
    engine::Node* first = layer.GetNode().LastChild();
    game.Frames(30);
    layer.AddChat(FieldBall(), 1500);
    EXPECT_FALSE(first->ActiveFlag()) << "the stopped bubble leaves the screen";
    EXPECT_EQ(layer.GetNode().ChildCount(), 1u);
    EXPECT_TRUE(OneOf(game.Dump()["chats"][0], {"GOOD", "NICE", "COOL"}));
    // The first bubble's second would run out halfway through this wait and must not take the new
    // bubble with it.
    game.Frames(59);
    EXPECT_EQ(layer.GetNode().ChildCount(), 1u) << "the second glide runs its full second";
    game.Frames(2);
    EXPECT_EQ(layer.GetNode().ChildCount(), 0u);
    // Both bubbles are back, the stopped one as well as the finished one.
    EXPECT_EQ(Pool().Idle(Kind::PlayerChat), idle);
}

TEST_F(Effects, ABurstRisesFallsAndLeavesForItsPoolExactlyTwoSecondsAfterItStarted) {
    GAME::GameEffectExplose& layer = *Hub().gameEffectExplose;
    const std::size_t idle = Pool().Idle(Kind::BallExplose);
    // The first argument is the colour, which picks the shards' sprites: colour 2 uses names that
    // begin with piece_2_.
    Hub().AddExplose(2, {40, 100, 0});
    engine::Node* burst = layer.GetNode().LastChild();
    auto* explose = burst->FindComponent<GAME::BallExplose>();
    EXPECT_EQ(burst->LocalPosition(), (engine::Vec3{40, 100, 0}));
    EXPECT_GE(explose->GetSpeedY(), 250);
    EXPECT_LE(explose->GetSpeedY(), 500);
    EXPECT_GE(explose->GetAcceleration(), -100);
    EXPECT_LE(explose->GetAcceleration(), -70);
    for (const engine::Node* shard : burst->Children()) {
        const auto* piece = shard->FindComponent<GAME::BallExplosePiece>();
        // The burst has children other than shards, or may have; those without the piece component
        // are passed over.
        if (!piece)
            continue;
        EXPECT_EQ(SpriteName(piece->pieceSprite->Sprite()).rfind("piece_2_", 0), 0u);
        EXPECT_GE(piece->GetSpeedY(), 500);
        EXPECT_LE(piece->GetSpeedX(), 300);
        EXPECT_GE(piece->GetSpeedX(), -300);
    }

    // The pull is added once a frame whatever the frame's length.
    const float speed = explose->GetSpeedY();
    // This frame is twice the usual length, yet the speed changes by one pull only, while the
    // distance does follow the length. The speed changes before the move: 300 with a pull of -80
    // becomes 220, which lifts the burst by 220 * 0.0333, about 7.3.
    game.Run("frames 1 0.0333333");
    EXPECT_FLOAT_EQ(explose->GetSpeedY(), speed + explose->GetAcceleration());
    EXPECT_NEAR(burst->LocalPosition().y, 100 + explose->GetSpeedY() * 0.0333333f, 1e-3);
    EXPECT_GT(burst->LocalPosition().y, 100) << "it rises first";

    // Even the burst that climbs longest, at 500 with a pull of -70, has a negative speed from its
    // eighth frame, so 30 more frames bring it below its start.
    game.Frames(30);
    EXPECT_LT(burst->LocalPosition().y, 100) << "then falls back";
    game.Frames(87);  // 0.0333 + 117 / 60 s: just short of 2 s
    EXPECT_TRUE(burst->ActiveFlag());
    // It is already fading before it is hidden.
    EXPECT_LT(burst->GroupAlpha(), 1);
    game.Frames(1);
    EXPECT_FALSE(burst->ActiveFlag());
    EXPECT_EQ(burst->Parent(), nullptr) << "a hidden burst goes back to its pool at once";
    EXPECT_EQ(Pool().Idle(Kind::BallExplose), idle);
}

TEST_F(Effects, AFallingBallDropsInItsColourAndGoesBackToItsPoolBelowTheScreen) {
    GAME::GameEffectFall& layer = *Hub().gameEffectFall;
    engine::Node* ball = FieldBall();
    const int color = ball->FindComponent<GAME::Ball>()->GetColor();
    const std::size_t idle = Pool().Idle(Kind::BallFall);
    Hub().AddFall(ball);
    engine::Node* falling = layer.GetNode().LastChild();
    auto* fall = falling->FindComponent<GAME::BallFall>();
    EXPECT_EQ(falling->LocalPosition(), ball->LocalPosition());
    EXPECT_EQ(SpriteName(fall->ballSprite->Sprite()), "egg_" + std::to_string(color));
    // Here the speed is signed, and negative means down; the faster ball has the smaller number.
    EXPECT_GE(fall->GetSpeed(), -3000);
    EXPECT_LE(fall->GetSpeed(), -1500);
    // Starting from 0 makes the distance to the bottom known, whichever ball was picked.
    falling->SetLocalPosition({0, 0, 0});

    int frames = 0;
    // The cap ends the loop if the ball is never hidden; the check below then fails.
    while (falling->ActiveFlag() && frames < 200) {
        game.Frames(1);
        ++frames;
    }
    // 2000 at the slowest 1500 take 1.33 s, or 80 frames, and the limit leaves ten to spare.
    EXPECT_LT(frames, 90) << "2000 down at 1500 a second or more";
    EXPECT_EQ(layer.GetNode().ChildCount(), 0u);
    EXPECT_EQ(Pool().Idle(Kind::BallFall), idle);
}

TEST_F(Effects, ABonusIconFallsWithTheIconOfItsTypeAndGoesBackToItsPool) {
    GAME::GameEffectBonusFall& layer = *Hub().gameEffectBonusFall;
    const std::size_t idle = Pool().Idle(Kind::BallBonusFall);
    Hub().AddBonusFall(FieldBall(), "SCORE_15");
    engine::Node* icon = layer.GetNode().LastChild();
    auto* bonus = icon->FindComponent<GAME::BallBonusFall>();
    EXPECT_EQ(SpriteName(bonus->typeSprite->Sprite()), "icon_score15");
    // Unlike a falling ball, the icon keeps its speed as a positive number and subtracts it.
    EXPECT_GE(bonus->GetSpeed(), 500);
    EXPECT_LE(bonus->GetSpeed(), 1000);
    // It moves down on screen: under a layer drawn at twice the size, half as far in the layer.
    layer.GetNode().SetLocalScale(2);
    const float y = icon->LocalPosition().y;
    game.Frames(1);
    // At a speed of 600 one frame moves it 10 on screen, which is 5 in a layer drawn at twice the
    // size.
    EXPECT_NEAR(icon->LocalPosition().y, y - bonus->GetSpeed() / 60 / 2, 1e-3);
    EXPECT_NEAR(bonus->typeSprite->GetColor().a, 1 - 3.0f / 255, 1e-6);
    layer.GetNode().SetLocalScale(1);

    // Just above the bottom at -2000: even at 500 a second a frame covers about 8, so two frames
    // carry the icon past it.
    icon->SetLocalPosition({0, -1990, 0});
    game.Frames(2);
    EXPECT_EQ(layer.GetNode().ChildCount(), 0u);
    EXPECT_EQ(Pool().Idle(Kind::BallBonusFall), idle);

    Hub().AddBonusFall(FieldBall(), "NORMAL");  // no icon of its own: the image stays
    EXPECT_EQ(SpriteName(bonus->typeSprite->Sprite()), "icon_score15");

    // Slowing as it falls, an icon may stop short of the bottom; it leaves once faded out.
    game.Frames(80);  // 85 frames of 3/255 take the alpha to 0
    // After 80 steps the alpha is 1 - 240 / 255, about 0.06, so the icon is still in the layer.
    ASSERT_EQ(layer.GetNode().ChildCount(), 1u);
    EXPECT_GT(layer.GetNode().LastChild()->LocalPosition().y, -2000);
    // 88 steps in all are more than the 85 that use up the alpha, so the icon leaves by fading,
    // still above the bottom.
    game.Frames(8);
    EXPECT_EQ(layer.GetNode().ChildCount(), 0u);
    EXPECT_EQ(Pool().Idle(Kind::BallBonusFall), idle);
}

TEST_F(Effects, TheChallengeBannerZoomsInAfterAQuarterSecondAndLeavesAtOneAndAHalf) {
    // The challenge is set before InitData and the score is added after it. The 150 points beat
    // the target's 100, so the game over picks the completed banner.
    Manager().SetGameTypeChallenge({1, "Rex", 100});
    Manager().InitData();
    Manager().gameInfo->AddScore(150);
    Manager().GameOver();
    engine::Node* banner = Hub().gameEffectChallenge->challengeCompletedNode;
    EXPECT_TRUE(Shows("challengeCompleted"));
    EXPECT_FALSE(Shows("challengeFailure"));
    struct Sample {
        int frame;
        float scale, alpha;
        bool visible;
    };
    // One zoom step a frame from the 15th frame on: t = 1/15, 2/15, ...
    const Sample samples[] = {{0, 7.5f, 0, true},
                              {14, 7.5f, 0, true},
                              {15, 7.5f - 6.5f / 15, 1.0f / 15, true},
                              {22, 7.5f - 6.5f * 8 / 15, 8.0f / 15, true},
                              {30, 1, 1, true},
                              {89, 1, 1, true},
                              {90, 1, 1, false}};
    // Sample frames are counted from the game over, and each round steps only the difference, so
    // the samples have to stay in rising order. At frame 22 eight of the 15 zoom steps are done:
    // the scale is 7.5 - 6.5 * 8 / 15, about 4.03, and the alpha 0.53.
    int at = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frame);
        game.Frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(banner->LocalScale().x, s.scale, 1e-3);
        EXPECT_NEAR(banner->GroupAlpha(), s.alpha, 1e-3);
        EXPECT_EQ(banner->ActiveFlag(), s.visible);
    }
}

TEST_F(Effects, AChallengeEndingOnTheTargetsScoreShowsTheFailureBanner) {
    // The target's score equals the points added below: a tie is not a win, the score has to be
    // higher.
    Manager().SetGameTypeChallenge({1, "Rex", 150});
    Manager().InitData();
    Manager().gameInfo->AddScore(150);
    Manager().GameOver();
    EXPECT_TRUE(Shows("challengeFailure"));
    EXPECT_FALSE(Shows("challengeCompleted"));
    Manager().Reset();
    EXPECT_FALSE(Shows("challengeFailure")) << "the reset hides the banners";
}

TEST_F(Effects, EachOverlayShowSchedulesItsOwnHide) {
    struct Case {
        const char* name;
        // A pointer to the show method lets one loop run the three overlays, with frames as the
        // time from a show to its hide.
        void (GAME::GameDecoration::*show)();
        int frames;
    };
    const Case cases[] = {{"danger", &GAME::GameDecoration::ShowDanger, 60},
                          {"flash", &GAME::GameDecoration::ShowFlash, 60},
                          {"dinasaurChat", &GAME::GameDecoration::ShowDinasaurChat, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Decoration().*c.show)();
        // For the danger overlay the second show comes at frame 30. It is still visible at 59 and
        // hidden at 60 by the first show's timer, not at 90 by the second's.
        game.Frames(c.frames / 2);
        (Decoration().*c.show)();  // a second show does not put the first hide off
        game.Frames(c.frames / 2 - 1);
        EXPECT_TRUE(Shows(c.name));
        game.Frames(1);
        EXPECT_FALSE(Shows(c.name));
        game.Frames(c.frames / 2);
        EXPECT_FALSE(Shows(c.name)) << "the second hide finds it hidden";
    }
}

TEST_F(Effects, TheTapToPlayHintShowsInReadyAndHidesWhenPlayStarts) {
    EXPECT_TRUE(Shows("tapToPlay"));
    Manager().StartGame();
    EXPECT_FALSE(Shows("tapToPlay"));
}

TEST_F(Effects, AShotDipsTheHandFifteenAndBackInAQuarterSecondRunningThenIdle) {
    engine::Node* hand = Decoration().handNode;
    engine::SkeletonAnimation* skeleton = Decoration().handSpine;
    EXPECT_EQ(skeleton->CurrentAnimation(0), "idle");
    game.Run("shoot 0\nframes 2");  // a real shot dips the hand
    EXPECT_EQ(skeleton->CurrentAnimation(0), "run");
    EXPECT_LT(hand->LocalPosition().y, -560);
    // 18 frames have passed since the shot, more than the 15 of a quarter second, so the hand is
    // back at its rest height of -560.
    game.Frames(16);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "idle");
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, -560);

    Decoration().ShootBall();
    EXPECT_EQ(skeleton->CurrentAnimation(0), "run");
    game.Frames(4);
    // The way down takes 0.125 s, or 7.5 frames, so after 4 frames the hand is 15 * 0.533 = 8
    // lower, at -568.
    EXPECT_NEAR(hand->LocalPosition().y, -560 - 15 * (4.0f / 60 / 0.125f), 1e-3);
    game.Frames(4);
    // The eighth frame ends the way down exactly at -575. The half frame left over is not carried
    // into the way up, which is why four more frames give -567.
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, -575);
    game.Frames(4);
    EXPECT_NEAR(hand->LocalPosition().y, -575 + 15 * (4.0f / 60 / 0.125f), 1e-3);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "run");

    Decoration().ShootBall();  // a shot during the dip starts it again from the rest height
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, -560);
    // Eight frames down and eight up, counted from the second shot; the steps of the dip that was
    // cut off add nothing.
    game.Frames(16);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, -560);
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, 0);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "idle");
}

TEST_F(Effects, TheHandsRunAndIdleMoveItsBonesDifferently) {
    engine::SkeletonAnimation* skeleton = Decoration().handSpine;
    engine::Node* thumb = Decoration().handNode->FindChild("Thumb");
    // Plays an animation for half a second and returns how far the thumb turned between its lowest
    // and highest angle. The starting values lie far outside the angles met, so the first frame
    // replaces both.
    auto swing = [&](const char* animation) {
        skeleton->SetAnimation(0, animation, true);
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 30; ++frame) {
            game.Frames(1);
            low = std::min(low, thumb->LocalRotation());
            high = std::max(high, thumb->LocalRotation());
        }
        return high - low;
    };
    // The wide gap between the two limits tells the animations apart without fixing their exact
    // curves.
    EXPECT_GT(swing("run"), 20);
    EXPECT_LT(swing("idle"), 5);
}

TEST_F(Effects, TheHourglassFillsWithTheMovingBallsTimerAndTurnsOnceAround) {
    GAME::HourGrass& glass = *Manager().gameBallNew->hourGrass;
    // 45 fills the bottom to 45 / 60 = 0.75, and the top shows what remains.
    glass.UpdateTime(45);
    EXPECT_FLOAT_EQ(glass.bottomSprite->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(glass.topSprite->FillAmount(), 0.25f);

    glass.Rotate();
    game.Frames(20);
    EXPECT_GT(glass.GetNode().LocalRotation(), 0);
    EXPECT_LT(glass.GetNode().LocalRotation(), 360);
    // 40 frames are 0.667 s, just over the turn's length. The rotation stays at 360 and is not
    // brought back to 0.
    game.Frames(20);  // 0.65 s
    EXPECT_FLOAT_EQ(glass.GetNode().LocalRotation(), 360);
}

TEST_F(Effects, EffectsKeepMovingWhileTheGameIsPaused) {
    Manager().StartGame();
    Manager().PauseGame();
    // The fall is started during the pause, so both its start and its movement have to work
    // without the play phase.
    Hub().AddFall(FieldBall());
    engine::Node* falling = Hub().gameEffectFall->GetNode().LastChild();
    const float y = falling->LocalPosition().y;
    game.Frames(1);
    EXPECT_LT(falling->LocalPosition().y, y);
}

TEST(EffectsStream, DrawsForWhatOnlyShowsMoveNoEggColourNoBonusAndNoScore) {
    // The same game twice; in the second one the presentation's stream is drawn on before every
    // volley, as a change to bursts or pieces would draw it.
    auto play = [](bool extraDraws) {
        testing_support::GameSession::Options options;
        // Both runs share the seed, so the extra draws are the only difference between them.
        options.seed = 3;
        testing_support::GameSession session(options);
        session.Frames(40);
        for (int volley = 0; volley < 30; ++volley) {
            // The loop runs only when extra draws are asked for, and its seven draws take values
            // from the stream before each shot.
            for (int i = 0; extraDraws && i < 7; ++i)
                session.Runtime().GetCosmeticRandom().NextUint32();
            // The angles run from -60 to 60 in steps of 20 and then start over, which spreads the
            // shots across the field.
            session.Run("shoot " + std::to_string(volley % 7 * 20 - 60) + "\nframes 45\n");
        }
        return session.Dump();
    };
    const nlohmann::json plain = play(false);
    const nlohmann::json drawn = play(true);
    // A score above zero proves that some shots took eggs off; without that, two games in which
    // nothing happened would also agree.
    ASSERT_GT(plain["score"].get<int>(), 0);
    // Only what decides the game is compared, as entries that just describe visuals may differ
    // between the runs.
    for (const char* key :
         {"balls", "field", "shooter", "projectiles", "ballNew", "score", "numberBallColor"})
        EXPECT_EQ(plain[key], drawn[key]) << key;
}
