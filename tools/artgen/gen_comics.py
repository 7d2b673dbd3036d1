#!/usr/bin/env python3
"""The comics: the bookshelf's sheet "comics", the six book covers "bookshelf-book-%02d.png" and
the six wordless strips, written as "%s_%d.jpg" pages of 1136 x 640.

Each strip is a short story of the three chickens drawn with the game's rig (rig.py), so the
strips follow any change to the chickens. The strips and the shelf live in comics/ (kit.py: pages,
panels and signs; props.py: what the stories are about; strip_*.py: one story each; shelf.py)."""

from comics import shelf, strip_avalanche, strip_eggs, strip_golf, strip_museum, strip_statue, strip_water
from svgkit import Output, main_args, touch

# The comics in shelf order: the page files' base name, the page count the game expects, the story.
STRIPS = [
    ("iphone_wasserspender", 3, strip_water),
    ("iphone_monalisa", 7, strip_museum),
    ("iphone_eier", 3, strip_eggs),
    ("iphone_golfcart", 11, strip_golf),
    ("iphone_lawine", 6, strip_avalanche),
    ("iphone_freiheitsstatue", 3, strip_statue),
]


def main():
    args = main_args()
    out = Output(args.out, "comics")
    out.sheet("comics", "bookshelf-top", shelf.top())
    out.sheet("comics", "bookshelf-tile", shelf.tile())
    out.sheet("comics", "bookshelf-book-shadow", shelf.book_shadow())
    out.sheet("comics", "bookshelf-book-locked", shelf.book_locked())
    out.sheet("comics", "bookshelf-new-banner", shelf.new_banner())
    for name, doc in shelf.nav_buttons():
        out.sheet("comics", name, doc)
    for n, (name, count, story) in enumerate(STRIPS, 1):
        out.sheet("comics", "bookshelf-number-%02d" % n, shelf.number(n))
        out.image("bookshelf-book-%02d.png" % n, shelf.cover(n, story.cover))
        pages = story.pages()
        if len(pages) != count:
            raise SystemExit("%s: %d pages drawn, the game reads %d" % (name, len(pages), count))
        for page, doc in enumerate(pages, 1):
            out.image("%s_%d.jpg" % (name, page), doc)
    out.finish()
    touch(args.stamp)


if __name__ == "__main__":
    main()
