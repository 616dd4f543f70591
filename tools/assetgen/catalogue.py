"""Which emoji become which picture. Every emoji appears in at most one file,
so no two cards (nor a card and a decoration) ever look alike."""

CARDS = {
    "vegetable": [
        ("\U0001F955", "carrot"), ("\U0001F33D", "corn"), ("\U0001F966", "broccoli"),
        ("\U0001F345", "tomato"), ("\U0001F954", "potato"), ("\U0001F346", "eggplant"),
        ("\U0001F952", "cucumber"), ("\U0001FAD1", "bell pepper"), ("\U0001F9C5", "onion"),
        ("\U0001F344", "mushroom"), ("\U0001FADB", "pea pod"), ("\U0001F336", "chili pepper"),
    ],
    "fruit": [
        ("\U0001F34E", "red apple"), ("\U0001F34C", "banana"), ("\U0001F347", "grapes"),
        ("\U0001F353", "strawberry"), ("\U0001F34A", "orange"), ("\U0001F349", "watermelon"),
        ("\U0001F34D", "pineapple"), ("\U0001F352", "cherries"), ("\U0001F350", "pear"),
        ("\U0001F95D", "kiwi"), ("\U0001F34B", "lemon"), ("\U0001FAD0", "blueberries"),
    ],
    "chocolate": [
        ("\U0001F37F", "popcorn"), ("\U0001F36C", "candy"), ("\U0001F36D", "lollipop"),
        ("\U0001F369", "doughnut"), ("\U0001F36A", "cookie"), ("\U0001F9C1", "cupcake"),
        ("\U0001F370", "cake slice"), ("\U0001F382", "birthday cake"), ("\U0001F366", "ice cream cone"),
        ("\U0001F368", "ice cream bowl"), ("\U0001F36E", "pudding"), ("\U0001F36F", "honey pot"),
    ],
    "food": [
        ("\U0001F355", "pizza"), ("\U0001F354", "burger"), ("\U0001F32D", "hot dog"),
        ("\U0001F35F", "fries"), ("\U0001F96A", "sandwich"), ("\U0001F32E", "taco"),
        ("\U0001F35D", "spaghetti"), ("\U0001F373", "fried egg"), ("\U0001F95E", "pancakes"),
        ("\U0001F9C0", "cheese"), ("\U0001F35E", "bread"), ("\U0001F950", "croissant"),
    ],
    "toy": [
        ("\U0001F9F8", "teddy bear"), ("\u26BD", "football"), ("\U0001FA81", "kite"),
        ("\U0001F388", "balloon"), ("\U0001F682", "toy train"), ("\U0001F697", "toy car"),
        ("\U0001F9E9", "puzzle piece"), ("\U0001F3B2", "dice"), ("\U0001F941", "drum"),
        ("\U0001F916", "robot"), ("\U0001F680", "rocket"), ("\U0001F3B8", "guitar"),
    ],
}

# Category thumbnails, in the order the level select shows them (app/Vocabulary.h; a test holds
# the two together).
THUMBNAILS = [
    ("vegetable", ["\U0001F951", "\U0001F96C", "\U0001F9C4"], "#8FD97A"),
    ("fruit", ["\U0001F351", "\U0001F96D", "\U0001F34F"], "#FFB36B"),
    ("chocolate", ["\U0001F367", "\U0001F967", "\U0001F36B"], "#FF9FC8"),
    ("food", ["\U0001F357", "\U0001F968", "\U0001F9C7"], "#FFD45C"),
    ("toy", ["\U0001F3C0", "\U0001FA80", "\U0001F3A0"], "#8EC5FF"),
]

LOGO_EMOJI = ["\U0001F431", "\U0001F98B", "\U0001F308", "\U0001F430", "\U0001F338"]
ICON_EMOJI = "\U0001F436"
